/*
 * Maps 0 and 1 to their reward kinds and answers anything else with a warning and no value,
 * leaving the skipping to the caller.
 */
#include "game/common/rewardKind.h"

#include <string>

#include "game/common/log.h"

namespace rewardKind {

std::optional<RewardKind> of(std::int64_t kind, const char* what) {
    if (kind == 0) return RewardKind::Item;
    if (kind == 1) return RewardKind::Hero;
    Log::warn(std::string(what) + ": reward kind " + std::to_string(kind) +
              " is neither an item (0) nor a hero (1); the entry is skipped");
    return std::nullopt;
}

}  // namespace rewardKind
