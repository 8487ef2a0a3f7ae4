// The end of a battle: stars, the tutorial jump, the report by fight kind and the result screens.
#include "fight/fixture.h"
#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/mgr/taskManager.h"
#include "scenes/fixture.h"

namespace {

// Ends battles by decree and checks what follows: the request that goes out, and the stars, money,
// task reports, events and layers its reply leaves behind. A test sets the managers up, calls
// finish() to set the outcome, then answer() to flush the queued report and feed back a server
// reply, and reads the managers again. The managers' state lives outside the fixture, so SetUp
// resets it, and within a test it carries over from one battle to the next. Where a test fights
// several battles and looks at the result layers, closeResults() has to come between them.
class ReportTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        fightMgr::init();
        // With automatic fighting off and the guide id at 0, no setting left by another test
        // changes the outcome; a guide id of 6, for one, would be moved on by the end of a battle.
        fightMgr::setGlobalAutoFight(false);
        dungeonMgr::reload();
        arenaMgr::reload();
        detentionHouseMgr::reload();
        taskMgr::reload();
        guideMgr::setCurGuideId(0);
    }
    // Ends a battle of that kind with the first `fallen` of its three heroes down.
    void finish(int kind, bool won, int fallen = 0) {
        // The heroes stand on positions 1 to 3 and the one enemy on 7. The fallen are marked
        // before SetFightResult because the report counts them at that moment: with 0, 1 or 2
        // heroes down the wins below report 3, 2 and 1 stars.
        auto f = fighter(1, 100, 0, 10);
        auto s = duel({f, f, f}, {f});
        s.fightKind = kind;
        ASSERT_TRUE(fightMgr::InitFightInfo(s));
        for (int pos = 1; pos <= fallen; ++pos) fightMgr::GetFightRoleByRolePos(pos)->setCurRoleState(g_State_Death);
        // The enemy falls even in a lost battle; the outcome comes from the won flag alone, not
        // from who is still standing.
        fightMgr::GetFightRoleByRolePos(7)->setCurRoleState(g_State_Death);
        fightMgr::SetFightResult(won);
    }
    void TearDown() override {
        fightMgr::ReleaseFightInfo();
        // One test takes the screens away with setScreens(nullptr); putting the registered ones
        // back here keeps that from reaching the next test.
        fightMgr::setScreens(smgr::registry::fightScreens());
        SceneTest::TearDown();
    }
    static bool shown(int layer) { return smgr::checkLayerExist(layer); }
    // Set by answer() to the address of the report itself, not of the requests that follow it. Its
    // last six characters are the command number the tests compare.
    std::string answeredUrl;
    static constexpr const char* kFightReply = R"({"result":0,"data_list":[50,100,0,20,[]]})";
    // The campaign stage of that chapter and stage number, in the difficulty in use.
    static void selectStage(int chapter, int stage) {
        // Chapter 1 and stage 2 together are reported as dungeon_id 102, while the star count is
        // read back by the stage number alone.
        dungeonMgr::setSelectedChapterIdx(chapter);
        dungeonMgr::setSectionId(stage);
    }
    // Sends what the report queued and answers it with the reply; the request's body.
    nlohmann::json answer(const std::string& reply) {
        // The report is only queued when the battle ends; one update of the event manager sends
        // it.
        eventmgr::update(0.016f);
        if (net.sent.empty()) {
            ADD_FAILURE() << "nothing was sent";
            return {};
        }
        // Parsed without exceptions: a body that is not JSON gives a discarded value, so the
        // caller's checks fail instead of the test aborting here. Body and address are copied
        // before the reply, since the reply may add requests to the list.
        auto body = nlohmann::json::parse(net.sent.back().body, nullptr, false);
        answeredUrl = net.sent.back().url;
        net.reply(net.sent.size() - 1, reply);
        // What the reply set going (the account level-up, the reads after a refusal) is answered at once.
        for (std::size_t n = net.sent.size();; n = net.sent.size()) {
            // Each pass lets one update run and answers the newest request; the loop ends on the
            // first update that sends nothing more. The stage list (130001) needs its dungeon_list
            // in the answer, the others get a bare success.
            eventmgr::update(0.016f);
            if (net.sent.size() == n) break;
            bool stages = net.sent.back().url.ends_with("130001");
            net.reply(net.sent.size() - 1, stages ? R"({"result":0,"dungeon_list":[]})" : R"({"result":0})");
        }
        return body;
    }
    void closeResults() {
        // Whichever of the two is open goes. A layer left from the previous battle would satisfy,
        // or break, the next shown() check by itself.
        smgr::removeLayerByTag(g_fight_resultWin_layer);
        smgr::removeLayerByTag(g_fight_resultLose_layer);
    }
};

TEST_F(ReportTest, AStoryStageKeepsItsBestStarsAndGivesTheGainToTheStarTrack) {
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 900);  // no first clear: no end talk
    selectStage(1, 2);
    // The starting point for the gain: stage 102 already holds 2 stars and the track has 5. A win
    // with 3 stars gains 3 - 2 = 1, so the track goes to 6.
    dungeonMgr::processWinSection(g_Dungeon_Difficulty_Normal, 102, 2);
    dungeonMgr::setLeftDungeonStar(5);

    finish(g_Dungeon_Type_Normal, true);
    auto req = answer(kFightReply);
    EXPECT_EQ(answeredUrl.substr(answeredUrl.size() - 6), "130002");
    EXPECT_EQ(req["type"], 0);
    EXPECT_EQ(req["dungeon_id"], 102);
    EXPECT_EQ(req["iswin"], 1);
    EXPECT_EQ(req["battle_star"], 3);
    EXPECT_EQ(req["battle_list"], "bgojiyouqmaqcmuwruzkosjtntyjoivi");
    EXPECT_FALSE(req.contains("user_id"));
    EXPECT_TRUE(shown(g_fight_resultWin_layer));
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(2), 3);
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), 6);
    ASSERT_FALSE(taskMgr::mainTaskReports().empty());
    EXPECT_EQ(taskMgr::mainTaskReports().front(), (std::pair<int, int>{g_MainTask_Type_Dungeon, 1}));

    closeResults();
    finish(g_Dungeon_Type_Normal, true, 1);  // two stars now: the stage keeps three
    // 2 stars are reported as earned, but they are below the stored 3, so the gain is 0 and the
    // track stays at 6.
    EXPECT_EQ(answer(kFightReply)["battle_star"], 2);
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(2), 3);
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), 6);

    closeResults();
    // The same kind of battle in the hard difficulty differs in two places: type becomes 1 in the
    // request, and the main task reported is the hard one.
    dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Hard);
    finish(g_Dungeon_Type_Normal, true, 2);
    auto hard = answer(kFightReply);
    EXPECT_EQ(hard["battle_star"], 1);
    EXPECT_EQ(hard["type"], 1);
    // The task reports pile up over the three battles, so the latest is at the back.
    EXPECT_EQ(taskMgr::mainTaskReports().back(), (std::pair<int, int>{g_MainTask_Type_Hard_Dungeon, 1}));
}

TEST_F(ReportTest, ALostStageOpensTheDefeatScreenAndARefusedReportLetsTheBattleBeLeft) {
    int refused = 0;
    // The counter's address is the key under which the listener is registered and later removed.
    // It must be removed before the test returns, because the lambda refers to a local variable.
    eventmgr::registerEvent(g_Event_Fight_Result_Refused, &refused, [&](const EventArgs&) { ++refused; });
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 900);
    selectStage(1, 2);
    finish(g_Dungeon_Type_Normal, false, 3);
    auto req = answer(kFightReply);
    EXPECT_EQ(req["iswin"], 0);
    EXPECT_EQ(req["battle_star"], 2);  // every hero fallen
    EXPECT_TRUE(shown(g_fight_resultLose_layer));
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(2), 0);
    // A defeat the server accepts is not a refusal: the event stays silent and the defeat screen
    // leads on.
    EXPECT_EQ(refused, 0);

    closeResults();
    finish(g_Dungeon_Type_Normal, true);
    answer(R"({"result":281})");
    EXPECT_FALSE(shown(g_fight_resultWin_layer));
    EXPECT_TRUE(toastShows("副本战斗次数不足"));
    EXPECT_FALSE(shown(g_common_waiting));
    EXPECT_EQ(refused, 1) << "the battle is told, so that it offers its way out";
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Over);
    // Stars are recorded on acceptance, not on winning: this battle was won with nobody fallen,
    // yet the stage still has 0.
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(2), 0);
    eventmgr::unregisterEvent(g_Event_Fight_Result_Refused, &refused);
}

TEST_F(ReportTest, AFirstClearWithAnEndTalkShowsTheTalkBeforeReporting) {
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    // The highest stage challenged is 102, so winning stage 3 of chapter 1 is a first clear; the
    // 900 used in the other tests rules that out.
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 102);
    selectStage(1, 3);  // its talks are 3 and 4
    finish(g_Dungeon_Type_Normal, true);
    EXPECT_TRUE(shown(g_common_ui_dungeonDrama));
    // A frame runs so that a report queued too early would have been sent by the time the list is
    // checked.
    step();
    EXPECT_TRUE(net.sent.empty());
}

// Without screens (a headless battle) the closing talk cannot show: the report goes at once, and the
// accepted report opens nothing.
TEST_F(ReportTest, WithoutScreensAFirstClearReportsAtOnce) {
    fightMgr::setScreens(nullptr);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 102);
    selectStage(1, 3);
    finish(g_Dungeon_Type_Normal, true);
    EXPECT_FALSE(shown(g_common_ui_dungeonDrama));
    auto req = answer(kFightReply);
    EXPECT_EQ(answeredUrl.substr(answeredUrl.size() - 6), "130002");
    EXPECT_EQ(req["iswin"], 1);
    EXPECT_FALSE(shown(g_fight_resultWin_layer));
}

// A special dungeon reports its stage, heroes, outcome and stars with its own battle list; an accepted
// win counts the stage, shows the victory and reports the trial task; both outcomes refresh the
// dungeon's screens, difficulty first; a refused report changes nothing.
TEST_F(ReportTest, ASpecialDungeonReportsItsStageAndRefreshesItsScreens) {
    *player::getBattleIdListByType(g_Formation_Type_Normal) = {101, 103, 102};
    dungeonMgr::setSDungeonChapterId(103);
    dungeonMgr::setCurSDungeonSectionId(2);
    auto wins = [] {
        auto e = dungeonMgr::getSDungeonInfoById(103);
        // No entry exists until a win has been counted, which reads as 0 wins.
        return e ? (*e)[1] : 0;
    };
    std::vector<int> refreshed;
    for (int id : {g_Event_Refresh_SpecialDungeonDifficulty, g_Event_Refresh_SpecialDungeon})
        eventmgr::registerEvent(id, &refreshed, [&refreshed, id](const EventArgs&) { refreshed.push_back(id); });
    const std::vector<int> both{g_Event_Refresh_SpecialDungeonDifficulty, g_Event_Refresh_SpecialDungeon};
    const std::pair<int, int> trial{g_DailyTask_Type_Trial, 1};

    finish(g_Dungeon_Type_Special, true, 1);
    auto req = answer(kFightReply);
    EXPECT_EQ(answeredUrl.substr(answeredUrl.size() - 6), "130007");
    EXPECT_EQ(req["dungeon_id"], 302);
    // The list follows the formation set above, in its order and unsorted. It can't come from the
    // battle, whose three fighters are all alike.
    EXPECT_EQ(req["career_list"], "101,103,102");
    EXPECT_EQ(req["iswin"], 1);
    EXPECT_EQ(req["battle_star"], 2);
    EXPECT_EQ(req["battle_list"], "abcdefghijklmnopqrstuvwxyz");
    EXPECT_TRUE(shown(g_fight_resultWin_layer));
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(taskMgr::dailyTaskReports(), (std::vector<std::pair<int, int>>{trial}));
    EXPECT_EQ(refreshed, both);
    for (auto [type, amount] : taskMgr::mainTaskReports())
        EXPECT_TRUE(type != g_MainTask_Type_Dungeon && type != g_MainTask_Type_Hard_Dungeon) << "no story stage";

    closeResults();
    // The list is compared whole, order included, so the previous battle's events have to go
    // first.
    refreshed.clear();
    finish(g_Dungeon_Type_Special, false);
    EXPECT_EQ(answer(kFightReply)["iswin"], 0);
    EXPECT_TRUE(shown(g_fight_resultLose_layer));
    EXPECT_FALSE(shown(g_fight_resultWin_layer));
    EXPECT_EQ(wins(), 1);
    // Still the one report from the win: a defeat refreshes the screens but does not count for the
    // trial task.
    EXPECT_EQ(taskMgr::dailyTaskReports().size(), 1u);
    EXPECT_EQ(refreshed, both);

    closeResults();
    refreshed.clear();
    finish(g_Dungeon_Type_Special, true);
    answer(R"({"result":182})");
    EXPECT_FALSE(shown(g_fight_resultWin_layer));
    EXPECT_EQ(wins(), 1);
    EXPECT_TRUE(refreshed.empty());
    eventmgr::unregisterEvent(g_Event_Refresh_SpecialDungeonDifficulty, &refreshed);
    eventmgr::unregisterEvent(g_Event_Refresh_SpecialDungeon, &refreshed);
}

TEST_F(ReportTest, ArenaReportsTheOpponentAndPaysItsCostOnlyWithAnOpponent) {
    int refreshed = 0;
    eventmgr::registerEvent(g_Event_Refresh_Arena, &refreshed, [&refreshed](const EventArgs&) { ++refreshed; });
    int refused = 0;
    eventmgr::registerEvent(g_Event_Fight_Result_Refused, &refused, [&](const EventArgs&) { ++refused; });
    player::setMoney(100);
    // The update below would send a queued report, so an unchanged count shows that none was
    // queued.
    std::size_t sentBefore = net.sent.size();
    finish(g_Dungeon_Type_Arena, true);
    eventmgr::update(0.016f);
    EXPECT_EQ(net.sent.size(), sentBefore) << "no opponent chosen: nothing is sent";
    EXPECT_FALSE(shown(g_fight_resultWin_layer));
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(refused, 1) << "without an opponent nothing is sent, and the battle offers its way out";
    eventmgr::unregisterEvent(g_Event_Fight_Result_Refused, &refused);

    ASSERT_TRUE(
        arenaMgr::processRefreshEnemy(R"({"result":0,"data_list":[[12,1,"5001",33,"对手",104,[],[50001],[]]]})"));
    // Index 1 picks the first and only row of the ladder just read. Its 12, "5001" and name come
    // back in the request as rank, rival_char_id and rival_char_name.
    arenaMgr::setEnemyMonsterIdTableByIdx(1);
    arenaMgr::setFightCost(20);
    finish(g_Dungeon_Type_Arena, false);
    auto req = answer(R"({"result":0,"data":{"true_money_get":0}})");
    EXPECT_TRUE(answeredUrl.ends_with("170004"));
    EXPECT_EQ(req["rank"], 12);
    EXPECT_EQ(req["rival_char_id"], "5001");
    EXPECT_EQ(req["rival_char_name"], "对手");
    EXPECT_EQ(req["iswin"], 0);
    EXPECT_EQ(req["cost"], 20);
    // The cost is paid for a defeat too, once the report is accepted: 100 - 20 = 80.
    EXPECT_EQ(player::getMoney(), 80);
    EXPECT_TRUE(shown(g_fight_resultLose_layer));
    EXPECT_EQ(refreshed, 1) << "the arena screen reads its ladder again";
    EXPECT_EQ(taskMgr::mainTaskReports().back(), (std::pair<int, int>{g_MainTask_Type_Arena_Fight, 1}));
    EXPECT_EQ(taskMgr::dailyTaskReports().back(), (std::pair<int, int>{g_DailyTask_Type_Arena_Fight, 1}));

    closeResults();
    finish(g_Dungeon_Type_Arena, true);
    // Taken before answer() sends anything, so this is the index the report will get, and what
    // follows the refusal starts at reportAt + 1.
    std::size_t reportAt = net.sent.size();
    answer(R"({"result":182})");
    EXPECT_FALSE(shown(g_fight_resultWin_layer));
    EXPECT_EQ(player::getMoney(), 80) << "a refused report pays nothing";
    // It reads the ladder and the currencies again instead, without a spinner.
    std::vector<std::string> reads;
    for (std::size_t i = reportAt + 1; i < net.sent.size(); ++i)
        reads.push_back(net.sent[i].url.substr(net.sent[i].url.rfind('/') + 1));
    EXPECT_EQ(reads, (std::vector<std::string>{"170001", "110002"}));
    EXPECT_EQ(refreshed, 2) << "the arena screen shows the ladder the server holds";
    EXPECT_FALSE(shown(g_common_waiting));
    eventmgr::unregisterEvent(g_Event_Refresh_Arena, &refreshed);
}

TEST_F(ReportTest, OpeningBattleReportsNothingAndAnUnknownKindOffersTheWayOut) {
    int refused = 0;
    eventmgr::registerEvent(g_Event_Fight_Result_Refused, &refused, [&](const EventArgs&) { ++refused; });
    finish(g_Dungeon_Type_Drama, true);
    EXPECT_EQ(refused, 0) << "its dialogue leads on";
    // Kind 7 has no report and so no reply that could open a result screen; the refused event is
    // what lets the player leave.
    finish(7, true);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(shown(g_fight_resultWin_layer));
    eventmgr::unregisterEvent(g_Event_Fight_Result_Refused, &refused);
}

TEST_F(ReportTest, DetentionReportsTheFallenOfBothSidesAndAFriendBattleNothing) {
    std::vector<int> refreshed;
    for (int id : {g_Event_Refresh_SpecialDungeonDifficulty, g_Event_Refresh_SpecialDungeon})
        eventmgr::registerEvent(id, &refreshed, [&refreshed, id](const EventArgs&) { refreshed.push_back(id); });
    netmgr::getCurUserInfo().game_session = "s";
    detentionHouseMgr::setCurRoomInfo(2, 5);
    finish(g_Dungeon_Type_Detention, true, 2);
    auto req = answer(R"({"result":0})");
    EXPECT_EQ(answeredUrl.substr(answeredUrl.size() - 6), "260003");
    EXPECT_EQ(refreshed, (std::vector<int>{g_Event_Refresh_SpecialDungeonDifficulty, g_Event_Refresh_SpecialDungeon}));
    EXPECT_EQ(taskMgr::dailyTaskReports().back(), (std::pair<int, int>{g_DailyTask_Type_Detention, 1}));
    eventmgr::unregisterEvent(g_Event_Refresh_SpecialDungeonDifficulty, &refreshed);
    eventmgr::unregisterEvent(g_Event_Refresh_SpecialDungeon, &refreshed);
    EXPECT_EQ(req["floor"], 2);
    EXPECT_EQ(req["room_id"], 5);
    // One id for each fallen hero, duplicates kept: positions 1 and 2 hold the same career, so it
    // appears twice. The enemy list holds the fighter on 7, which finish() always fells.
    EXPECT_EQ(req["dead_list"], "101,101");
    EXPECT_EQ(req["enemy_list"], "101");
    EXPECT_TRUE(shown(g_fight_resultWin_layer));

    closeResults();
    finish(g_Dungeon_Type_Friend, false);
    // The screen is open without any call to answer(): a friend battle waits for no reply.
    EXPECT_TRUE(shown(g_fight_resultLose_layer));
}

TEST_F(ReportTest, TheTutorialMovesOnAtItsBattleSteps) {
    // Friend battles serve here because they need no reply, so the guide id can be read straight
    // after finish(). Step 6 moves on to 7 when the battle ends; step 8 stays.
    guideMgr::setCurGuideId(6);
    finish(g_Dungeon_Type_Friend, true);
    EXPECT_EQ(guideMgr::getCurGuideId(), 7);
    guideMgr::setCurGuideId(8);
    finish(g_Dungeon_Type_Friend, true);
    EXPECT_EQ(guideMgr::getCurGuideId(), 8);
}

}  // namespace
