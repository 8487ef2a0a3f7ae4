// The arena over loopback HTTP against the stand-in, with two characters: the first opens the arena
// (its normal team becomes its arena team), the second opens it, meets the first with the first's
// real heroes as enemies, beats it and takes its place, clears the cooldown and loses to a robot; the
// battle log shows on both sides, and a new run of the stand-in serves the same ladder.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightReport.h"
#include "game/fight/fightSetup.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Arena/ArenaUI.h"
#include "game/ui/Arena/ArenaView.h"

namespace {

class ArenaRoad : public ClientE2E {
protected:
    std::shared_ptr<arenaLayer> arena() const {
        return std::dynamic_pointer_cast<arenaLayer>(smgr::getUILayerByLayerId(g_common_ui_arena));
    }
    // Opens the arena and runs until its information and fresh opponents are in and the team is saved.
    void openArena() {
        smgr::openScreen(g_common_ui_arena);
        ASSERT_TRUE(arena());
        ASSERT_TRUE(runUntil([] {
            return arenaMgr::isEnemyListFresh() && arenaMgr::getMyRank() > 0 &&
                   player::getBattleListCountByType(g_Formation_Type_Arena) > 0 &&
                   !smgr::checkLayerExist(g_common_waiting);
        }));
    }
    void leaveArena() {
        smgr::removeLayerByTag(g_common_ui_arena);
        runUntil([] { return false; }, 5);
    }
    // The battle's end reported as the battle reports it; runs until the screen has the new ladder.
    void finishBattle(bool won) {
        int fights = arenaMgr::getFightCountToday();
        fightReport::report(g_Dungeon_Type_Arena, won, 3);
        ASSERT_TRUE(runUntil([&] {
            return arenaMgr::getFightCountToday() == fights + 1 && arenaMgr::isEnemyListFresh() &&
                   !smgr::checkLayerExist(g_common_waiting);
        }));
        smgr::removeLayerByTag(g_fight_resultWin_layer);
        smgr::removeLayerByTag(g_fight_resultLose_layer);
        runUntil([] { return false; }, 5);
    }
    std::vector<ArenaHistoryRecord> battleLog() {
        EXPECT_TRUE(arenaMgr::processArenaFightHistory(await(arenaMgr::requestArenaFightHistory)));
        return arenaMgr::getFightHistoryList();
    }
    // The arena opens at level 11: a new character is granted 200 experience and loaded again.
    void switchTo(const std::string& account, bool create) {
        ClientE2E::switchTo(account, create);
        if (!create) return;
        ASSERT_EQ(control("grant", {{"character_id", character}, {"char_exp", 200}}).value("ok", false), true);
        gmgr::restartAccountManagers();
        loadCharacter();
    }
};

TEST_F(ArenaRoad, TheSecondBeatsTheFirstsRealTeamTakesItsPlaceAndBothLogsSurviveARestart) {
    switchTo("arena01", true);
    std::string first = character;
    openArena();
    EXPECT_EQ(arenaMgr::getMyRank(), 2000);
    auto firstTeam = *player::getBattleIdListByType(g_Formation_Type_Arena);
    EXPECT_EQ(firstTeam, *player::getBattleIdListByType(g_Formation_Type_Normal)) << "handed over and saved";
    std::string firstName = netmgr::getCurUserInfo().character_Name;
    leaveArena();

    switchTo("arena02", true);
    openArena();
    EXPECT_EQ(arenaMgr::getMyRank(), 2001);
    const auto& enemies = arenaMgr::getEnemyList();
    ASSERT_FALSE(enemies.empty());
    const ArenaEnemyRecord& rival = enemies[0];
    EXPECT_EQ(rival.rank, 2000);
    EXPECT_FALSE(rival.robot());
    EXPECT_EQ(rival.playerId, first);
    EXPECT_EQ(rival.playerName, firstName);

    // The challenge: the first's heroes are the battle's enemies.
    ASSERT_EQ(arenaView::challenge(1, arena()->countdown()), arenaView::Challenge::Fight);
    BattleSetup setup = fightSetup::currentBattleSetup();
    ASSERT_TRUE(setup.remote);
    std::vector<std::int64_t> enemyIds;
    for (const auto& d : setup.remoteHeroes) enemyIds.push_back(d ? d->careerId : 0);
    EXPECT_EQ(enemyIds, firstTeam);
    ASSERT_TRUE(fightMgr::InitFightInfo(setup));
    EXPECT_EQ(fightMgr::GetLeftOrRightRoleCount(false), int(firstTeam.size()));
    fightMgr::ReleaseFightInfo();

    std::int64_t diamonds = player::getMoney();
    finishBattle(true);
    EXPECT_EQ(arenaMgr::getMyRank(), 2000) << "the places swapped";
    EXPECT_EQ(player::getMoney(), diamonds + 25) << "band 23 reached: its once reward less band 24's";
    EXPECT_GT(arena()->countdown(), 0);

    // A challenge now waits out the cooldown; cleared for 50 diamonds, the robot is fought.
    EXPECT_EQ(arenaView::challenge(2, arena()->countdown()), arenaView::Challenge::Cooldown);
    diamonds = player::getMoney();
    arena()->clearCooldown();
    ASSERT_TRUE(runUntil([&] { return !arena()->countdownRunning(); }));
    EXPECT_EQ(player::getMoney(), diamonds - 50);
    int robot = 0;
    for (std::size_t i = 0; i < arenaMgr::getEnemyList().size(); ++i)
        if (arenaMgr::getEnemyList()[i].robot()) robot = int(i) + 1;
    ASSERT_GT(robot, 0);
    ASSERT_EQ(arenaView::challenge(robot, arena()->countdown()), arenaView::Challenge::Fight);
    EXPECT_TRUE(arenaMgr::getEnemyMonsterIdTable().robot);
    finishBattle(false);
    EXPECT_EQ(arenaMgr::getMyRank(), 2000);

    auto secondLog = battleLog();
    ASSERT_EQ(secondLog.size(), 2u);
    EXPECT_EQ(secondLog[0].isWin, 0);
    EXPECT_EQ(secondLog[1].isWin, 1);
    EXPECT_EQ(secondLog[1].name, firstName);
    EXPECT_EQ(secondLog[1].rankChange, 1);
    leaveArena();

    // A new run of the stand-in: the first finds its lost place and the fight in its log.
    restartServicesAndEnter("arena01");
    guideMgr::setIsNewRole(false);
    loadCharacter();
    ASSERT_TRUE(arenaMgr::processArenaInfo(await(arenaMgr::requestArenaInfo)));
    EXPECT_EQ(arenaMgr::getMyRank(), 2001);
    auto firstLog = battleLog();
    ASSERT_EQ(firstLog.size(), 1u);
    EXPECT_EQ(firstLog[0].isWin, 0);
    EXPECT_EQ(firstLog[0].rankChange, -1);

    switchTo("arena02", false);
    ASSERT_TRUE(arenaMgr::processArenaInfo(await(arenaMgr::requestArenaInfo)));
    EXPECT_EQ(arenaMgr::getMyRank(), 2000);
    EXPECT_EQ(arenaMgr::getFightCountToday(), 2);
    EXPECT_EQ(battleLog().size(), 2u);
}

}  // namespace
