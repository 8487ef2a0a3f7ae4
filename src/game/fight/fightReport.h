// The end of a battle as the game modes see it: the tutorial jump and the result report through the
// fight kind's manager, which opens the victory or defeat screen once the server accepts it.
#pragma once

#include <cstdint>
#include <vector>

namespace fightReport {

// Guide steps at which a battle's end moves the tutorial on.
inline constexpr int kGuideJumpSteps[] = {6, 32, 72, 92, 112, 206, 219};

// The fighters that fell on each side, by id.
struct Fallen {
    std::vector<std::int64_t> own, enemy;
};

void report(int fightKind, bool won, int stars, const Fallen& fallen = {});

}  // namespace fightReport
