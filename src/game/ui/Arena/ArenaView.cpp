/*
 * Holds the arena's rules as plain functions that keep no state of their own: counts, cooldown and
 * prices come from arenaMgr, the diamonds from player. challenge() leaves its choice of opponent
 * and a fight cost of 0 in arenaMgr; after an AskPaid answer confirmPaid() replaces that cost with
 * the price.
 */
#include "game/ui/Arena/ArenaView.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/common/toolText.h"
#include "game/mgr/arenaManager.h"

namespace arenaView {

Challenge challenge(int index, int countdownSeconds) {
    if (!arenaMgr::isCanFight()) return Challenge::NoTeam;
    // Opponents asked for again (after a fight or a refresh) are waited for; the old ones may have moved.
    if (!arenaMgr::isEnemyListFresh()) return Challenge::Waiting;
    if (index < 1 || std::size_t(index) > arenaMgr::getEnemyList().size()) return Challenge::NoOpponent;
    int fights = arenaMgr::getFightCountToday(), free = arenaMgr::getChallengeFreeCount(),
        paid = arenaMgr::getChallengePayCount();
    arenaMgr::setEnemyMonsterIdTableByIdx(index);
    arenaMgr::setFightCost(0);
    if (countdownSeconds > 0) return Challenge::Cooldown;
    // With 5 free and 2 paid challenges, fights 5 and 6 answer AskPaid (0 and 1 are below 2), and
    // 7 answers NoPaidLeft.
    if (fights >= free) return fights - free < paid ? Challenge::AskPaid : Challenge::NoPaidLeft;
    return Challenge::Fight;
}

bool confirmPaid() {
    if (player::getMoney() < arenaMgr::getBuyOnceToFight()) return false;
    arenaMgr::setFightCost(arenaMgr::getBuyOnceToFight());
    return true;
}

bool canClearCooldown() { return player::getMoney() >= arenaMgr::getClearFightCDCost(); }

int countdownSeconds() {
    // A countdown of 0 lets challenge() pass its Cooldown answer and reach the paid branch.
    if (arenaMgr::getFightCountToday() >= arenaMgr::getChallengeFreeCount()) return 0;
    // Rounded up, so 0.2 seconds left still counts as 1 and blocks a challenge.
    return int(std::ceil(arenaMgr::getCurFightLeftCD()));
}

std::string freeChallengesText() {
    int free = arenaMgr::getChallengeFreeCount();
    return std::to_string(std::max(0, free - arenaMgr::getFightCountToday())) + "/" + std::to_string(free);
}

std::string countdownText(int seconds) { return tool::getElectronicNum(std::max(0, seconds)); }

std::string priceTitle(int diamonds) { return "是否花费" + std::to_string(diamonds) + "个钻石"; }

}  // namespace arenaView
