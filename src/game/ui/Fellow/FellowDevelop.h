// Evolution and star-up of the hero screen: the checks before the request, in the order the player is
// told, and what an accepted reply changes. Nothing changes on the client before the reply.
//
// The fight value before the step is computed at the check and travels with the request, so the view
// that shows a before and after value holds its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "game/base/fellow.h"
#include "game/base/heroTypes.h"
#include "game/base/item.h"

namespace fellowView {

inline constexpr const char* kEvoTopToast = "伙伴已进化至顶级";
inline constexpr const char* kEvoConfigToast = "伙伴进化配置信息错误";
inline constexpr const char* kEvoMaterialToast = "伙伴进化材料不足";
inline constexpr const char* kStarTopToast = "伙伴已达最大星级";
inline constexpr const char* kStarRowToast = "升星信息不存在";
inline constexpr const char* kNoStoneToast = "升星物品不存在";
inline constexpr const char* kFewStonesToast = "升星物品数量不足";
// "伙伴进化到下一阶需要" + limit + "级"
std::string evoLevelToast(std::int64_t levelLimit);

struct EvolutionAsk {
    std::string itemUse;  // "pos,id,count|..." in the order of the next grade's materials
    int fightBefore = 0;
};
struct StarUpAsk {
    ItemPtr stones;
    std::int64_t count = 0;
    int fightBefore = 0;
};
// What an accepted step changed: the gains to float, the skill an evolution unlocked (0 for none), and
// the fight value before and after.
struct StepDone {
    std::optional<AttrGainList> gains;
    std::int64_t unlockedSkill = 0;
    int fightBefore = 0;
    int fightAfter = 0;
};

// The toast that stops the step, or what to send.
std::variant<std::string, EvolutionAsk> checkEvolution(const FellowPtr& hero);
std::variant<std::string, StarUpAsk> checkStarUp(const FellowPtr& hero);

// The accepted evolution: gains of the step, the unlocked skill, the new grade with its skill, the
// materials of the new grade taken from the bag, the main task.
StepDone applyEvolution(const FellowPtr& hero, int fightBefore);
// The accepted star-up: gains, the star, the stones counted at the request taken from the bag, the task.
StepDone applyStarUp(const FellowPtr& hero, std::int64_t stonesUsed, int fightBefore);

// The requests. The model takes an accepted reply whether or not the screen is still there; onDone runs
// only while the screen's owner lives.
void sendEvolution(const FellowPtr& hero, const EvolutionAsk& ask, std::weak_ptr<const void> owner,
                   std::function<void(const StepDone&)> onDone);
void sendStarUp(const FellowPtr& hero, const StarUpAsk& ask, std::weak_ptr<const void> owner,
                std::function<void(const StepDone&)> onDone);

// The stone of a hero: the item named by its career's material_id (0 without a career row).
std::int64_t soulStoneOf(const fellow& hero);

}  // namespace fellowView
