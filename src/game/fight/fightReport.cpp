#include "game/fight/fightReport.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/common/toolText.h"
#include "game/fight/fightScreens.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/request.h"
#include "game/mgr/taskManager.h"
#include "native/wire/transport.h"

namespace fightReport {
namespace {

// The battle lists the two dungeon results carry, as the server expects them.
constexpr const char* kStoryBattleList = "bgojiyouqmaqcmuwruzkosjtntyjoivi";
constexpr const char* kSpecialBattleList = "abcdefghijklmnopqrstuvwxyz";
constexpr int kSessionExpired = 103;

void openResultScreen(bool won) { FightScreens::current().showResult(won); }

// A refused report: the process function has shown the error; the battle must still be left.
void reportRefused() { eventmgr::dispatchEvent(g_Event_Fight_Result_Refused, 0); }

void refreshSpecialDungeon() {
    eventmgr::dispatchEvent(g_Event_Refresh_SpecialDungeonDifficulty, 0);
    eventmgr::dispatchEvent(g_Event_Refresh_SpecialDungeon, 0);
}

// A refused report of a mode the server keeps: what the model holds of the mode and of the currencies
// is read again, so that it keeps nothing the server has left (a result it had applied before, a room
// or an opponent that has moved on).
void reportRefused(void (*readMode)()) {
    reportRefused();
    request::quietly([readMode] {
        readMode();
        player::refreshVirtualItems();
    });
}

void readStages() {
    dungeonMgr::requestDungeonInfo([](const std::string& reply) {
        if (dungeonMgr::processDungeonInfo(reply)) eventmgr::dispatchEvent(g_Event_Refresh_DungeonSecondary, 0);
    });
}
void readSpecialStages() {
    dungeonMgr::requestSpecialDungeonInfo([](const std::string& reply) {
        if (dungeonMgr::processSpecialDungeonInfo(reply)) refreshSpecialDungeon();
    });
}
void readArena() {
    arenaMgr::requestArenaInfo([](const std::string& reply) {
        if (arenaMgr::processArenaInfo(reply)) eventmgr::dispatchEvent(g_Event_Refresh_Arena, 0);
    });
}
void readDetention() {
    detentionHouseMgr::requestDetentionInfo([](const std::string& reply) {
        if (detentionHouseMgr::processDetentionInfo(reply)) refreshSpecialDungeon();
    });
}

// A report that was not accepted. Only a refusal offers the way out: after a 103 the renewed session
// sends the report again, and a reply lost in transport is sent again by the retry dialog; either
// answer comes back to the same callback.
void reportNotAccepted(const std::string& reply, void (*readMode)()) {
    int code = decodeReply(reply)["result"].get<int>();
    if (code == wire::kTransportFailureResult || (code == kSessionExpired && eventmgr::GetReconnectFlag())) {
        Log::info("battle result: waiting for the report to be sent again");
        return;
    }
    reportRefused(readMode);
}

// The fallen of the battle being reported.
Fallen g_fallen;

std::string fallenList(bool left) {
    const auto& ids = left ? g_fallen.own : g_fallen.enemy;
    return tool::idList2Str(std::vector<long long>(ids.begin(), ids.end()));
}

// A won story stage keeps its best stars; the stars it gains go to the star-mark track.
void recordStageStars(int difficulty, int stageId, int stars) {
    int old = dungeonMgr::getSectionStarCountByIdx(dungeonMgr::getSectionId());
    if (old < stars) {
        dungeonMgr::setLeftDungeonStar(dungeonMgr::getLeftDungeonStar() + stars - old);
        old = stars;
    }
    dungeonMgr::processWinSection(difficulty, stageId, old);
}

void reportStory(bool won, int stars, const std::string& heroes) {
    int difficulty = dungeonMgr::getCurChapterType(), stage = dungeonMgr::getCurSectionId();
    dungeonMgr::requestDungeonFightResult(
        [=](const std::string& reply) {
            if (!dungeonMgr::processDungeonFightResult(reply)) return reportNotAccepted(reply, readStages);
            if (!won) {
                openResultScreen(false);
                return;
            }
            recordStageStars(difficulty, stage, stars);
            openResultScreen(true);
            bool hard = difficulty != g_Dungeon_Difficulty_Normal;
            taskMgr::modifyMainTaskProgress(hard ? g_MainTask_Type_Hard_Dungeon : g_MainTask_Type_Dungeon, 1);
            taskMgr::modifyDailyTaskProgress(hard ? g_DailyTask_Type_Hard_Dungeon : g_DailyTask_Type_Dungeon, 1);
        },
        difficulty, stage, heroes, won ? 1 : 0, stars, kStoryBattleList);
}

void reportSpecial(bool won, int stars, const std::string& heroes) {
    dungeonMgr::requestSpecialDungeonResult(
        [=](const std::string& reply) {
            if (!dungeonMgr::processSpecialDungeonResult(reply)) return reportNotAccepted(reply, readSpecialStages);
            if (won) {
                dungeonMgr::winCurSpecialSection();
                openResultScreen(true);
                taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Trial, 1);
            } else {
                openResultScreen(false);
            }
            refreshSpecialDungeon();
        },
        dungeonMgr::getCurSDungeonSectionId(), heroes, won ? 1 : 0, stars, kSpecialBattleList);
}

void reportArena(bool won, const std::string& heroes) {
    const ArenaEnemyRecord* enemy = arenaMgr::getSelectedEnemyInfo();
    if (!enemy) {
        // Nothing to report against: the battle still offers its way out.
        Log::warn("arena result not reported: no opponent selected");
        return reportRefused();
    }
    int cost = arenaMgr::getFightCost();
    arenaMgr::requestArenaFightResult(
        [=](const std::string& reply) {
            if (!arenaMgr::processArenaFightResult(reply)) return reportNotAccepted(reply, readArena);
            eventmgr::dispatchEvent(g_Event_Refresh_Arena, 0);
            if (cost != 0) player::modifyMoney(-cost);
            openResultScreen(won);
            taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Arena_Fight, 1);
            taskMgr::modifyMainTaskProgress(g_MainTask_Type_Arena_Fight, 1);
        },
        enemy->rank, enemy->playerId, enemy->playerLvl, enemy->playerName, enemy->headId, heroes, won ? 1 : 0, cost);
}

void reportDetention(bool won, const std::string& heroes) {
    auto [floor, room] = detentionHouseMgr::getCurRoomInfo();
    auto ownFallen = g_fallen.own, enemyFallen = g_fallen.enemy;
    detentionHouseMgr::requestDetentionFightResultInfo(
        [=](const std::string& reply) {
            if (!detentionHouseMgr::processDetentionFightResultInfo(reply))
                return reportNotAccepted(reply, readDetention);
            openResultScreen(won);
            taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Detention, 1);
            detentionHouseMgr::fightResultProcess(ownFallen, enemyFallen, won);
            refreshSpecialDungeon();
        },
        floor, room, heroes, fallenList(true), fallenList(false), won ? 1 : 0);
}

}  // namespace

void report(int fightKind, bool won, int stars, const Fallen& fallen) {
    g_fallen = fallen;
    int step = guideMgr::getCurGuideId();
    if (std::find(std::begin(kGuideJumpSteps), std::end(kGuideJumpSteps), step) != std::end(kGuideJumpSteps))
        guideMgr::doGuideIdJump(step);
    std::string heroes = player::getFellowIdString();
    switch (fightKind) {
        case g_Dungeon_Type_Normal: reportStory(won, stars, heroes); break;
        case g_Dungeon_Type_Special: reportSpecial(won, stars, heroes); break;
        case g_Dungeon_Type_Arena: reportArena(won, heroes); break;
        case g_Dungeon_Type_Detention: reportDetention(won, heroes); break;
        case g_Dungeon_Type_Friend: openResultScreen(won); break;
        case g_Dungeon_Type_Drama: break;  // the opening battle reports nothing and has no result screen
        default:
            Log::warn("battle result not reported: unknown fight kind", fightKind);
            reportRefused();
            break;
    }
}

}  // namespace fightReport
