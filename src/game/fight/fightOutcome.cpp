// The battle's end: the outcome, the stars and the report with each side's fallen.
#include "game/fight/fightManager.h"

#include <algorithm>

#include "game/fight/fightReport.h"
#include "game/fight/fightScreens.h"
#include "game/fight/fightState.h"
#include "game/mgr/dungeonManager.h"
#include "game/state/stateDefine.h"

namespace fightMgr {

using namespace detail;

void SetFightResult(bool won) {
    g.seq = g_Fight_Seq_Over;
    g.isWin = won;
    // Clears this battle's flag directly; setIsAutoFight(false) would also wipe the player's kept
    // choice.
    g.autoFight = false;
    setTimeScale(1.0f);
    int endTalk = dungeonMgr::CheckHasBeginDrama(false);
    // When the closing talk shows, the stars and the report wait for a separate openResultMenu
    // call. A loss goes straight there.
    if (endTalk > 0 && won && FightScreens::current().showClosingTalk(endTalk)) return;
    openResultMenu();
}

void openResultMenu() {
    int built = GetLeftOrRightRoleCount(true);
    int standing =
        int(std::count_if(g.leftTeam.begin(), g.leftTeam.end(), [](const RolePtr& r) { return r->isStanding(); }));
    // With five built, five standing give 3 stars, four give 2 and one gives 1. The full-team test
    // comes first, so a lone fighter still standing earns 3.
    g.stars = standing >= built ? 3 : standing == 1 ? 1 : 2;
    fightReport::report(g.fightKind, g.isWin, g.stars, {getDeadRoleIdList(true), getDeadRoleIdList(false)});
}

int GetFightStar() { return g.stars; }
bool getIsWin() { return g.isWin; }

std::vector<std::int64_t> getDeadRoleIdList(bool left) {
    std::vector<std::int64_t> out;
    // A fall still pending in the record being played is not listed until processFall sets the
    // state.
    for (auto& r : left ? g.leftTeam : g.rightTeam)
        if (r->getCurRoleState() >= g_State_Death) out.push_back(r->fightData.nId);
    return out;
}

}  // namespace fightMgr
