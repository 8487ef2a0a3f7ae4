// What the special stage choice shows and decides, apart from its widgets: the stages of the selected
// special chapter with their opening levels, which are locked for the player's level, the enemies a
// stage previews, today's wins allowed and left, and the fight button's checks in their order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdungeonStages {

inline constexpr int kButtonTagBase = 500;  // stage i: 500 + i - 1
inline constexpr float kButtonStride = 150, kStripHeight = 155;

struct Stage {
    int index = 0;      // 1 first
    int openLevel = 0;  // the player's level that opens it
    bool locked = false;

    int tag() const { return kButtonTagBase + index - 1; }
    float x() const { return kButtonStride * float(index) - 75; }
};

// The selected chapter's stages in row order, locked by the player's level now.
std::vector<Stage> stages();
// Whether the stage may be selected (its opening level reached).
bool maySelect(int stageIdx);
// The distinct monster ids of the stage's waves, in the order first met.
std::vector<std::int64_t> stageMonsters(int stageIdx);

// Wins today in the selected chapter, and those today's schedule allows it (0 when it is not on it).
int winsToday();
int winsAllowed();
// "left/allowed", left never below 0.
std::string countText();

// The fight button: the mode's level and strength checks (each shows its toast), then the day's wins.
enum class Fight { Refused, NoWinsLeft, Go };
Fight checkFight();

}  // namespace sdungeonStages
