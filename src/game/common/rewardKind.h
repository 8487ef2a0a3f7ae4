// The kind of a reward entry, one rule for the whole client: kind 0 is an item (or a currency, whose
// item ids are the virtual items), kind 1 a hero's career id. Any other kind is logged and skipped by
// whoever reads the entry, so an unknown kind never turns into an item or a hero.
#pragma once

#include <cstdint>
#include <optional>

enum class RewardKind { Item = 0, Hero = 1 };

namespace rewardKind {

// The kind, or none (logged with `what`, the list it came from) for any other value.
std::optional<RewardKind> of(std::int64_t kind, const char* what);

}  // namespace rewardKind
