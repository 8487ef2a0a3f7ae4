// What the stage list shows and decides, apart from its widgets: the stage selected on opening and
// after a win, the enemies a stage previews, and the sweep, fight, attempt purchase and chest as ordered
// checks whose first failure ends them. Each check reads dungeonMgr, the player model and the bag; the
// screen turns the outcome into its toast, screen or request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stageList {

// The stage to select in the selected chapter and difficulty: the last stage of a chapter below the
// highest open one or of a fully cleared chapter, else the stage after the highest cleared one, never
// below 1; a forced index (above 0) wins.
int stageToSelect(int forcedIdx);

// The distinct monster ids of the selected stage, in the order first met (at most six shown).
std::vector<std::int64_t> stageMonsters();

// A sweep of the selected stage.
struct Sweep {
    enum Outcome { NotWon, NotThreeStars, NoAttempts, NoTickets, LevelTooLow, NoStrength, Send } outcome = Send;
    int rounds = 0;
    std::int64_t ticketPos = 0;
};
// many: the sweep-many button (as many rounds as attempts allow, at most 10), else one round.
// The level check shows its own toast.
Sweep checkSweep(bool many);
std::string messageOf(Sweep::Outcome o);

// A fight of the selected stage.
enum class Fight { Refused, NoAttempts, NoTeam, Go };
// The mode's checks (level, strength: each shows its toast or screen), the attempts, the team.
// fromGuide skips the attempt check, as the tutorial's fight steps do.
Fight checkFight(bool fromGuide);

// The attempt purchase of the selected stage.
struct Purchase {
    enum Outcome { NoVipAllowance, NoDiamonds, Send } outcome = Send;
    int cost = 0;
};
// The cost of the next purchase today (0 past the table).
int nextPurchaseCost();
Purchase checkPurchase();

// The chapter's chest.
enum class Chest { Claim, AllTaken, NotEnoughStars };
Chest checkChest();
std::string messageOf(Chest c);

// The stage strip's scroll position (percent) for the selected card at x in a strip of the given
// width and inner width.
float scrollPercent(int selectedIdx, int stageCount, float cardX, float viewWidth, float innerWidth);

}  // namespace stageList
