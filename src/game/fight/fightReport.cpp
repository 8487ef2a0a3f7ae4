#include "game/fight/fightReport.h"

#include <algorithm>

#include "game/common/log.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"

namespace fightReport {
namespace {

void openResultScreen(bool won) { smgr::OpenUILayer(won ? g_fight_resultWin_layer : g_fight_resultLose_layer); }

}  // namespace

void report(int fightKind, bool won, int stars) {
    int step = guideMgr::getCurGuideId();
    if (std::find(std::begin(kGuideJumpSteps), std::end(kGuideJumpSteps), step) != std::end(kGuideJumpSteps))
        guideMgr::doGuideIdJump(step);
    switch (fightKind) {
        case g_Dungeon_Type_Friend: openResultScreen(won); break;
        case g_Dungeon_Type_Normal:
        case g_Dungeon_Type_Special:
        case g_Dungeon_Type_Arena:
        case g_Dungeon_Type_Detention:
            Log::info("battle over, its report waits for the game mode's manager", fightKind, won, stars);
            break;
        default: break;
    }
}

}  // namespace fightReport
