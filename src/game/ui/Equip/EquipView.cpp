/*
 * Computes the equipment screen's numbers from table rows and takes an action through three
 * stages: check, send, apply. A check returns either a toast or an ask with what the request
 * needs; the send function posts the request and, on the reply, runs the matching apply function
 * before it tells the screen. The apply functions do the writing to the piece, the coin, the bag
 * and the task counters. Throughout, the table row of level or grade n + 1 prices the step up from
 * n.
 */
#include "game/ui/Equip/EquipView.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/bagDefine.h"
#include "game/define/funcIds.h"
#include "game/define/playerLimits.h"
#include "game/define/taskTypes.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/taskManager.h"

namespace equipView {

namespace {
// Each reply removes the spinner its request opened.
constexpr std::size_t kMaterialSlots = 4;

namespace evo = DB_equip_evolution::col;
namespace str = DB_equip_strengthen::col;

int integer(const tables::RowPtr& row, const tables::Column& c) { return int((*row)[c].integer()); }

struct Strengthen {
    int code = 0;
    double grow = 0;
};
// Rows are keyed by slot position, not by item, so pieces worn in the same slot share one
// attribute code and growth rate.
std::optional<Strengthen> strengthenOf(int slot) {
    auto row = DB_equip_strengthen::getDataById(slot);
    if (!row) return std::nullopt;
    return Strengthen{integer(row, str::attr_1), (*row)[str::attr_1_grow].number()};
}

// The key is the level to be reached: a piece at 7 asks for row 8. No row gives nullopt, which
// callers must tell apart from a price of 0.
std::optional<std::int64_t> costOf(int level) {
    auto row = DB_equip_strengthen_cost::getDataById(level);
    if (!row) return std::nullopt;
    return (*row)[DB_equip_strengthen_cost::col::strengthen_cost].integer();
}

// An automatic reply may raise nothing; the guard then leaves both task counters untouched.
void enhanceTasks(int levels) {
    if (levels <= 0) return;
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Equip_Enhance, levels);
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Equip_Enhance, levels);
}
}  // namespace

std::optional<AttrView> attrView(const fellow& hero, const equipment& piece) {
    const auto& row = piece.evolutionData;
    if (!row) return std::nullopt;
    AttrView v;
    v.equipName = (*row)[evo::equip_name].toText();
    v.gradeName = (*row)[evo::name].toText();
    v.quality = integer(row, evo::quality);
    // The cell counts in hundredths; it is scaled by the hero's ratio for that attribute and
    // rounded down last. A cell of 250 with a ratio of 1.5 gives 2.5 * 1.5 = 3.75, shown as 3.
    auto line = [&](const tables::Column& code, const tables::Column& value) {
        int c = integer(row, code);
        return AttrLine{c, int(std::floor((*row)[value].number() / 100.0 * hero.ratio(c)))};
    };
    v.first = line(evo::attribute_1, evo::attribute_1_value);
    v.second = line(evo::attribute_2, evo::attribute_2_value);
    if (auto s = strengthenOf(piece.pos))
        v.enhance = AttrLine{s->code, equipment::enhanceStepsGain(s->grow, 0, piece.enhanceLevel, hero.ratio(s->code))};
    return v;
}

std::optional<EnhanceView> enhanceView(const fellow& hero, const equipment& piece) {
    auto s = strengthenOf(piece.pos);
    if (!s || !piece.evolutionData) return std::nullopt;
    int n = piece.enhanceLevel;
    double m = hero.ratio(s->code);
    EnhanceView v;
    v.level = n;
    v.next = n + 1;
    v.code = s->code;
    // Both figures come from the same step function: at level 5 the total covers steps 0 to 5 and
    // the gain covers 5 to 6.
    v.total = equipment::enhanceStepsGain(s->grow, 0, n, m);
    v.gain = equipment::enhanceStepsGain(s->grow, n, n + 1, m);
    v.cost = costOf(n + 1);
    return v;
}

std::optional<EvolutionView> evolutionView(const equipment& piece) {
    const auto& row = piece.evolutionData;
    if (!row) return std::nullopt;
    EvolutionView v;
    v.grade = integer(row, evo::evo_level);
    v.next = v.grade + 1;
    auto next = piece.getEvolutionData(v.grade + 1);
    if (!next) return v;
    v.hasNext = true;
    for (const auto& e : tables::parseItemCountList((*next)[evo::material].toText())) {
        // Recorded ahead of the filter below, so cellItems also keeps ids that have no item row or
        // come after the fourth material. An index into cellItems therefore need not match one
        // into materials.
        v.cellItems.push_back(e.itemId);
        auto item = DB_item::getDataById(e.itemId);
        if (!item || v.materials.size() >= kMaterialSlots) continue;
        Material m;
        m.itemId = e.itemId;
        m.need = e.count;
        // An item the bag doesn't have leaves held at 0.
        if (auto held = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, e.itemId))
            m.held = held->getItemBaseInfo().itemCount;
        m.icon = (*item)[DB_item::col::icon].toText();
        m.quality = int((*item)[DB_item::col::quality].integer());
        v.materials.push_back(m);
    }
    return v;
}

bool readyToEvolve(int heroIndex, const equipment* piece) {
    // The null test has to come first, as the piece is used further along the chain.
    return piece && heroIndex <= player::getFellowBattleListCount() && piece->canEvolution() &&
           guideMgr::checkIsUnlock(g_Func_EquipAdvanced_Id, true);
}

bool heroReadyToEvolve(int heroIndex) {
    auto hero = player::getFellowByIndex(heroIndex);
    return hero && heroIndex <= player::getFellowBattleListCount() && hero->canEquipEvolution() &&
           guideMgr::checkIsUnlock(g_Func_EquipAdvanced_Id, true);
}

std::variant<std::string, EnhanceAsk> checkEnhance(const fellow& hero, int slot) {
    auto piece = hero.getEquipmentByPos(slot);
    if (!piece) return std::string(kNoEquipToast);
    int n = piece->enhanceLevel;
    if (n >= g_Max_Equip_Enhance_Level) return std::string(kEnhanceTopToast);
    auto cost = costOf(n + 1);
    if (!cost) return std::string(kEnhanceConfigToast);
    // Coin is tested before the team level, so a player short of both is told about the coin.
    if (player::getCoin() < *cost) return std::string(kNoCoinToast);
    // The new level may equal the team level but not pass it: at team level 20 a piece at 19 may
    // go to 20, and one at 20 is refused.
    if (player::getLevel() <= n) return std::string(kTeamLevelToast);
    return EnhanceAsk{*cost};
}

std::variant<std::string, std::monostate> checkAutoEnhance(const fellow& hero) {
    bool affordable = false;
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot) {
        auto piece = hero.getEquipmentByPos(slot);
        if (!piece || piece->enhanceLevel >= g_Max_Player_Level) continue;
        auto cost = costOf(piece->enhanceLevel + 1);
        if (!cost) break;
        // One affordable next level is enough to send the request; which slots rise, and how far,
        // comes back in the reply.
        if (player::getCoin() >= *cost) {
            affordable = true;
            break;
        }
    }
    int capped = 0;
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot)
        if (auto piece = hero.getEquipmentByPos(slot); piece && piece->enhanceLevel >= player::getLevel()) ++capped;
    // Here the level toast wins over the coin toast, the reverse of checkEnhance. An empty slot
    // isn't counted, so this toast needs a piece in each slot.
    if (capped == g_Max_Fellow_Equip_Count) return std::string(kTeamLevelToast);
    if (!affordable) return std::string(kNoCoinToast);
    return std::monostate{};
}

std::variant<std::string, EvolutionAsk> checkEvolution(const fellow& hero, int slot) {
    auto piece = hero.getEquipmentByPos(slot);
    if (!piece || !piece->evolutionData) return std::string();
    if (piece->evoLevel >= g_Max_Equip_Evo_Level) return std::string(kEvoTopToast);
    auto next = piece->getEvolutionData(piece->evoLevel + 1);
    if (!next) return std::string();
    // The result is the string the request carries as it is; having none is reported as too few
    // materials.
    auto use = player::getItemUseList((*next)[evo::material]);
    if (!use) return std::string(kEvoMaterialToast);
    return EvolutionAsk{*use};
}

Done applyEnhance(const FellowPtr& hero, int slot, std::int64_t cost) {
    Done done;
    auto piece = hero->getEquipmentByPos(slot);
    if (!piece) return done;
    // No limit is applied here: checkEnhance tested the top level and the team level before the
    // request went out.
    piece->SetEnhanceLevel(piece->enhanceLevel + 1);
    done.gains = piece->enhanceAttrImprove(*hero);
    done.levels = 1;
    done.slots = {slot};
    player::modifyCoin(-cost);
    enhanceTasks(1);
    return done;
}

Done applyAutoEnhance(const FellowPtr& hero, const nlohmann::json& data) {
    Done done;
    if (!data.is_object()) return done;
    // This balance is absolute, whereas the single step subtracts its cost. A reply without
    // money_left keeps the current coin.
    player::setCoin(serverRows::field(data, "money_left", player::getCoin()));
    AttrGainList gains;
    for (const auto& pair : serverRows::integerRows(data.value("equip_list", nlohmann::json()), 2, "equip_list")) {
        auto piece = hero->getEquipmentByPos(int(pair[0]));
        auto s = strengthenOf(int(pair[0]));
        if (!piece || !s) continue;
        int old = piece->enhanceLevel;
        // The level is held between the current one and the top, so a piece never drops: at 10
        // with 8 in the reply it stays 10 and adds no levels.
        int level = int(std::clamp<std::int64_t>(pair[1], old, g_Max_Equip_Enhance_Level));
        // The floating gain counts the level steps alone; the hero's multiplier is left out.
        int gain = equipment::enhanceStepsGain(s->grow, old, level, 1.0);
        done.levels += level - old;
        piece->SetEnhanceLevel(level);
        done.slots.push_back(int(pair[0]));
        // Slots that share an attribute code are merged into one entry: gains of 20 and 15 for
        // code 3 become a single 35.
        auto same = std::find_if(gains.begin(), gains.end(), [&](const AttrGain& g) { return g[0] == s->code; });
        if (same != gains.end())
            (*same)[1] += gain;
        else
            gains.push_back({s->code, gain});
    }
    done.gains = gains;
    enhanceTasks(done.levels);
    return done;
}

Done applyEvolution(const FellowPtr& hero, int slot) {
    Done done;
    auto piece = hero->getEquipmentByPos(slot);
    if (!piece) return done;
    done.gains = piece->evolutionAttrImprove(*hero);
    // The order matters twice. The gains are taken above while the piece still has its old grade,
    // and the materials are read below once the grade is raised, relying on evolutionData then
    // being the new grade's row. That is the row checkEvolution priced: going from grade 2 to 3
    // uses up the materials of row 3.
    piece->SetEvolutionLevel(piece->evoLevel + 1);
    if (piece->evolutionData)
        for (const auto& m : tables::parseItemCountList((*piece->evolutionData)[evo::material].toText()))
            if (m.count > 0) bagMgr::consumeItem(m.itemId, m.count);
    done.slots = {slot};
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Equip_Evolution, 1);
    return done;
}

void sendEnhance(const FellowPtr& hero, int slot, const EnhanceAsk& ask, std::weak_ptr<const void> owner,
                 OnDone onDone) {
    // Copied because ask is a reference that need not outlive this call, while the reply comes
    // later. The amount sent is thus the amount deducted.
    std::int64_t cost = ask.cost;
    player::requestFellowEnhance(
        hero->fellowId, slot, cost,
        [hero, slot, cost, owner = std::move(owner), onDone = std::move(onDone)](const nlohmann::json&) {
            // The model is changed before onDone runs, so a callback that redraws from the hero
            // sees the new level.
            Done done = applyEnhance(hero, slot, cost);
            if (!owner.expired() && onDone) onDone(done);
        });
}

void sendAutoEnhance(const FellowPtr& hero, std::weak_ptr<const void> owner, OnDone onDone) {
    player::requestFellowAutoEnhance(
        hero->fellowId, [hero, owner = std::move(owner), onDone = std::move(onDone)](const nlohmann::json& data) {
            // For JSON, empty() is true for null, {} and []; onDone isn't called in these cases
            // either.
            if (data.empty()) return;  // accepted without its gains: nothing to apply
            Done done = applyAutoEnhance(hero, data);
            if (!owner.expired() && onDone) onDone(done);
        });
}

void sendEvolution(const FellowPtr& hero, int slot, const EvolutionAsk& ask, std::weak_ptr<const void> owner,
                   OnDone onDone) {
    player::requestFellowEquipEvolution(
        hero->fellowId, slot, ask.itemUse,
        [hero, slot, owner = std::move(owner), onDone = std::move(onDone)](const nlohmann::json&) {
            // The captured shared pointer keeps the hero alive until the reply, even if the screen
            // has moved on to another.
            Done done = applyEvolution(hero, slot);
            if (!owner.expired() && onDone) onDone(done);
        });
}

}  // namespace equipView
