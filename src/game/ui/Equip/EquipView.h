// What the equipment screen shows and does, apart from its widgets: the numbers of its attribute,
// enhance and evolution views for one piece of one hero, the checks of the enhance, auto-enhance and
// evolve actions in the order the player is told, and what an accepted reply changes. Nothing changes
// on the client before a reply; the model takes an accepted reply whether or not the screen is still
// there, and the screen's part runs only while its owner lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/equipment.h"
#include "game/base/fellow.h"
#include "game/base/heroTypes.h"

namespace equipView {

inline constexpr const char* kNoEquipToast = "装备信息不存在";
inline constexpr const char* kEnhanceTopToast = "装备强化至顶级";
inline constexpr const char* kEnhanceConfigToast = "强化配置信息出错";
inline constexpr const char* kNoCoinToast = "钞票不足";
inline constexpr const char* kTeamLevelToast = "装备强化等级不能超过战队等级";
inline constexpr const char* kEvoTopToast = "装备进化至顶级";
inline constexpr const char* kEvoMaterialToast = "装备进化材料不足";

// The attribute view: the piece's names, its two attributes at its grade and its enhance total.
struct AttrLine {
    int code = 0;
    int value = 0;
};
struct AttrView {
    std::string equipName, gradeName;
    int quality = 0;
    AttrLine first, second;
    std::optional<AttrLine> enhance;  // without a strengthen row none
};
std::optional<AttrView> attrView(const fellow& hero, const equipment& piece);

// The enhance view: the level and the next, the total and the next step's gain of the slot's
// attribute, the cost of the next level (none past the cost table).
struct EnhanceView {
    int level = 0, next = 0;
    int code = 0;
    int total = 0, gain = 0;
    std::optional<std::int64_t> cost;
};
std::optional<EnhanceView> enhanceView(const fellow& hero, const equipment& piece);

// The evolution view: the grade and the next, and the next grade's materials with what the bag holds.
struct Material {
    std::int64_t itemId = 0;
    std::int64_t need = 0, held = 0;
    std::string icon;
    int quality = 0;
    bool enough() const { return held >= need; }
};
struct EvolutionView {
    int grade = 0, next = 0;
    bool hasNext = false;
    std::vector<Material> materials;      // only those with a DB_item row, at most four
    std::vector<std::int64_t> cellItems;  // the item ids of the next grade's cell, in its order
};
std::optional<EvolutionView> evolutionView(const equipment& piece);

// A slot of a battle-list hero whose next grade's materials are all in the bag, while evolution is
// open (checked silently).
bool readyToEvolve(int heroIndex, const equipment* piece);
bool heroReadyToEvolve(int heroIndex);

// The checks. A toast stops the action; an empty toast means nothing happens and nothing is said.
struct EnhanceAsk {
    std::int64_t cost = 0;
};
std::variant<std::string, EnhanceAsk> checkEnhance(const fellow& hero, int slot);
// Nothing in the variant's second alternative: the request goes.
std::variant<std::string, std::monostate> checkAutoEnhance(const fellow& hero);
struct EvolutionAsk {
    std::string itemUse;  // "pos,id,count|..." in the order of the next grade's cell
};
std::variant<std::string, EvolutionAsk> checkEvolution(const fellow& hero, int slot);

// What an accepted step changed: the gains to float and how many levels were gained.
struct Done {
    std::optional<AttrGainList> gains;
    int levels = 0;
    std::vector<int> slots;  // the slots whose level changed
};
// The accepted single step: the level, its gain, the coin it cost, the tasks.
Done applyEnhance(const FellowPtr& hero, int slot, std::int64_t cost);
// The accepted automatic enhancement: the balance the server left, each listed slot's level, one gain
// per attribute code in the order of first appearance, the tasks by the levels gained.
Done applyAutoEnhance(const FellowPtr& hero, const nlohmann::json& data);
// The accepted evolution: its gains (before the grade changes), the grade, the materials, the task.
Done applyEvolution(const FellowPtr& hero, int slot);

using OnDone = std::function<void(const Done&)>;
void sendEnhance(const FellowPtr& hero, int slot, const EnhanceAsk& ask, std::weak_ptr<const void> owner,
                 OnDone onDone);
void sendAutoEnhance(const FellowPtr& hero, std::weak_ptr<const void> owner, OnDone onDone);
void sendEvolution(const FellowPtr& hero, int slot, const EvolutionAsk& ask, std::weak_ptr<const void> owner,
                   OnDone onDone);

}  // namespace equipView
