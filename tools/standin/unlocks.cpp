#include "standin/unlocks.h"

#include "game/define/funcIds.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"

namespace standin::unlocks {

namespace {

// The hard stages are the campaign requests of type 1.
bool hardStage(const nlohmann::json& body) { return fields::integer(body, "type") == 1; }

struct Gate {
    int code;
    int functionId;
    bool (*applies)(const nlohmann::json& body) = nullptr;  // none: every request of the code
};

// The requests of functions the client opens by level; the reads behind main-menu dots stay open.
constexpr Gate kGates[] = {
    {120005, g_Func_FellowEvo_Id},
    {120007, g_Func_EquipEnhance_Id},
    {120008, g_Func_EquipEnhance_Id},
    {120009, g_Func_EquipAdvanced_Id},
    {130002, g_Func_DungeonHard_Id, hardStage},
    {130003, g_Func_DungeonHard_Id, hardStage},
    {130003, g_Func_Sweep_Id},
    {130005, g_Func_DungeonHard_Id, hardStage},
    {130007, g_Func_SpecialDungeon_Id},
    {150002, g_Func_Summon_Id},
    {170003, g_Func_Arena_Id},
    {170004, g_Func_Arena_Id},
    {170005, g_Func_Arena_Id},
    {230002, g_Func_JewelExchangeMoney_Id},
    {230003, g_Func_JewelExchangeStrength_Id},
    {260001, g_Func_Detention_Id},
    {260002, g_Func_Detention_Id},
    {260003, g_Func_Detention_Id},
    {260004, g_Func_Detention_Id},
    {260005, g_Func_Detention_Id},
    {290002, g_Func_Star_Id},
};

}  // namespace

std::int64_t level(std::int64_t functionId) {
    return heroes::num(heroes::table("DB_unlock").row(functionId), "lvl_limit");
}

std::int64_t lockedFunction(int code, const nlohmann::json& body, std::int64_t characterLevel) {
    for (const auto& gate : kGates)
        if (gate.code == code && (!gate.applies || gate.applies(body)) && characterLevel < level(gate.functionId))
            return gate.functionId;
    return 0;
}

}  // namespace standin::unlocks
