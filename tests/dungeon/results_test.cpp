// Stage results and the reward summary, the recording of a won stage, attempts and bought resets,
// sweeps and the chapter chests.
#include "dungeon/fixture.h"

#include <vector>

#include "game/base/player.h"
#include "game/data/tableColumns.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"

namespace {

using nlohmann::json;

// Feeds replies to the manager's process functions and checks what they change: the stage records,
// the player's strength, coin and money, the bag, and the reward summary or sweep result kept for
// the screens. Tests that need stage records load them with a progress reply and then select a
// stage, since several lookups read the selection. Malformed replies follow a good one, so a
// partly applied reply would show against known values.
class Results : public DungeonTest {
protected:
    // An item that is not in the bag counts as 0, so callers need no check for a missing entry.
    std::int64_t bagCount(std::int64_t itemId) {
        auto e = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId);
        return e ? e->getItemBaseInfo().itemCount : 0;
    }
};

// A win raises the stage's best stars and adds one attempt. The highest cleared section moves only
// if the won stage is the one right after it, and a missing row is added only in that case.
TEST_F(Results, AWinRecordsTheStageOnceAndMovesTheHighestClearedOnOnlyForTheNextStage) {
    struct Case {
        const char* name;
        json stages;  // the stage rows the progress reply gave
        int max;
        // The section id and stars handed to processWinSection.
        int won, stars;
        json after;  // [highest, stage rows]
    };
    // In the second row stage 101 goes from 2 to 3 stars and from 1 to 2 attempts while the
    // highest stays 102. In the third the empty row of 102 is filled in, not doubled. In the last,
    // 104 does not follow 101, so the records stay as they were.
    const Case cases[] = {
        {"first win of the next stage", json::array(), 0, 101, 3, json::parse(R"([101, [[101,3,1,0]]])")},
        {"an earlier stage won again", json::parse("[[101,2,1,0],[102,3,1,0]]"), 102, 101, 3,
         json::parse(R"([102, [[101,3,2,0],[102,3,1,0]]])")},
        {"the next stage already recorded", json::parse("[[101,3,1,0],[102,0,0,0]]"), 101, 102, 2,
         json::parse(R"([102, [[101,3,1,0],[102,2,1,0]]])")},
        {"a stage neither recorded nor next", json::parse("[[101,3,1,0]]"), 101, 104, 3,
         json::parse(R"([101, [[101,3,1,0]]])")},
    };
    std::vector<int> events;
    int key = 0;
    // The address of key identifies the listener and is needed again to unregister it. The
    // callback refers to the local events vector, so it must not stay registered after the test
    // returns.
    for (int id : {g_Event_Refresh_Dungeon, g_Event_Refresh_DungeonSecondary})
        eventmgr::registerEvent(id, &key, [&events, id](const EventArgs&) { events.push_back(id); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the load, so the exact comparison below also requires that loading and
        // selecting raise neither event.
        events.clear();
        loadProgress(json::array({json::array({0, c.max, c.stages, json::array()})}));
        select(g_Dungeon_Difficulty_Normal, 1, 1);
        // The stage is named by the argument, not by the selection, which stays on 101 even for
        // the rows that win 102 or 104.
        dungeonMgr::processWinSection(g_Dungeon_Difficulty_Normal, c.won, c.stars);
        json got = records(0);
        EXPECT_EQ((json{got[0], got[1]}), c.after);
        // Both events are raised in this order even when the win changed no record.
        EXPECT_EQ(events, (std::vector<int>{g_Event_Refresh_DungeonSecondary, g_Event_Refresh_Dungeon}));
    }
    for (int id : {g_Event_Refresh_Dungeon, g_Event_Refresh_DungeonSecondary}) eventmgr::unregisterEvent(id, &key);
}

// In data_list the strength is the new value and replaces the old one, while the coin is a gain
// and is added: 1000 + 100 = 1100, then + 50 = 1150. The third field is the player's experience
// and the last one the item rows.
TEST_F(Results, AFightReplyFillsTheSummaryAndMalformedOnesChangeNothing) {
    player::setStrength(30);
    player::setCoin(1000);
    // An empty bag, so the counts below come from the fight replies alone.
    bagMgr::processBagInfo(R"({"result":0,"item_list":[]})");
    dungeonMgr::requestDungeonFightResult(ignore, 0, 101, "102,105", 1, 3, "x");
    json body = lastBody();
    EXPECT_EQ(lastCode(), "130002");
    EXPECT_EQ(body["career_list"], "102,105");
    EXPECT_FALSE(body.contains("user_id"));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));

    EXPECT_TRUE(dungeonMgr::processDungeonFightResult(R"({"result":0,"data_list":[24,"100",6,20,[[3,1001,2]]]})"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_EQ(player::getStrength(), 24);
    EXPECT_EQ(player::getCoin(), 1100);
    EXPECT_EQ(bagCount(1001), 2);
    // Without releaseReward in between, the second reply replaces the coin and experience of the
    // summary but adds its items to the first one's. Item indexes start at 1, so 3 is past the
    // end.
    EXPECT_TRUE(dungeonMgr::processDungeonFightResult(R"({"result":0,"data_list":[20,50,4,0,[[4,2001,1]]]})"));
    EXPECT_EQ(dungeonMgr::getCoinReward(), 50) << "the second reply's coin";
    EXPECT_EQ(dungeonMgr::getPlayerExpReward(), 4);
    ASSERT_EQ(dungeonMgr::getItemRewardCount(), 2) << "the items of both";
    EXPECT_EQ(dungeonMgr::getItemRewardByIndex(2)->id, 2001);
    EXPECT_FALSE(dungeonMgr::getItemRewardByIndex(3));

    // These fail by a missing list, missing items, a coin that is no number, items that are no
    // array, and a refusal. The strength in them equals the current 20, so it is the coin that
    // would betray a half-applied reply: it would read 1200.
    for (const char* bad :
         {R"({"result":0})", R"({"result":0,"data_list":[20,50,4,0]})", R"({"result":0,"data_list":[20,"x",4,0,[]]})",
          R"({"result":0,"data_list":[20,50,4,0,{}]})", R"({"result":183})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dungeonMgr::processDungeonFightResult(bad));
        EXPECT_EQ(player::getStrength(), 20);
        EXPECT_EQ(player::getCoin(), 1150);
        EXPECT_EQ(dungeonMgr::getItemRewardCount(), 2);
    }
    // Empties the summary; items would otherwise pile up from one fight to the next.
    dungeonMgr::releaseReward();
    EXPECT_EQ(dungeonMgr::getCoinReward(), 0);
    EXPECT_EQ(dungeonMgr::getItemRewardCount(), 0);
}

// Attempts left are the allowance less those used, never under 0: 3 - 5 gives 0. One sweep covers
// at most 10 of them, so 997 left allows 10.
TEST_F(Results, AttemptsLeftNeverFallBelowNoneAndABoughtResetRestoresTheDay) {
    // Hard stages allow 3 attempts a day, the normal ones of chapter 1 allow 999.
    struct Case {
        int difficulty, used;
        int left, sweepable;
    };
    const Case cases[] = {
        {g_Dungeon_Difficulty_Hard, 0, 3, 3},
        {g_Dungeon_Difficulty_Hard, 3, 0, 0},
        {g_Dungeon_Difficulty_Hard, 5, 0, 0},  // more used than allowed
        {g_Dungeon_Difficulty_Normal, 2, 997, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        loadProgress(json::array({json::array({c.difficulty, 105, {{101, 3, c.used, 0}}, json::array()})}));
        select(c.difficulty, 1, 1);
        EXPECT_EQ(dungeonMgr::getSectionChallengeTimesById(101), c.used);
        EXPECT_EQ(dungeonMgr::getCurSectionLeftChallengeTimes(), c.left);
        EXPECT_EQ(dungeonMgr::getCurSectionCanSweepCount(), c.sweepable);
    }

    // All three attempts of hard stage 101 are used, so a restored count can only come from the
    // purchase.
    loadProgress(json::array({json::array({1, 105, {{101, 3, 3, 0}}, json::array()})}));
    select(g_Dungeon_Difficulty_Hard, 1, 1);
    dungeonMgr::requestDungeonBuyFightCount(ignore, 1, 101, 20);
    json buy = lastBody();
    EXPECT_EQ(lastCode(), "130005");
    EXPECT_EQ(buy["dungeon_id"], 101);
    EXPECT_EQ(buy["cost"], 20);
    // A refusal leaves the used attempts alone. The accepted reply names no stage; request and
    // selection both point at hard stage 101 here, and its attempts go back to 3.
    EXPECT_FALSE(dungeonMgr::processDungeonBuyFightCount(R"({"result":182})"));
    EXPECT_EQ(dungeonMgr::getCurSectionLeftChallengeTimes(), 0);
    EXPECT_TRUE(dungeonMgr::processDungeonBuyFightCount(R"({"result":0})"));
    EXPECT_EQ(dungeonMgr::getCurSectionLeftChallengeTimes(), 3);
    EXPECT_EQ(dungeonMgr::getCurSectionCanSweepCount(), 3);
    dungeonMgr::modifyCurSectionDungeonBuyTimes(1);
    EXPECT_EQ(dungeonMgr::getCurSectionDungeonBuyTimes(), 1);
    // Both difficulties have a section 101, so bought resets are kept per difficulty: the hard
    // stage has 1, the normal one none.
    EXPECT_EQ(dungeonMgr::getSectionDungeonBuyTimes(g_Dungeon_Difficulty_Normal, 101), 0);

    // The argument is which reset it is, counted from 1. Numbers outside the price list, here 0
    // and 16, give 0.
    for (auto [n, cost] : std::vector<std::pair<int, int>>{{1, 20}, {4, 50}, {15, 500}, {16, 0}, {0, 0}})
        EXPECT_EQ(dungeonMgr::getSectionBuyTimesCost(n), cost) << n;
}

// Sweep data is [new strength, coin gained, experience gained, rounds, bonus items]. The result
// divides coin and experience by the number of rounds, 500 / 5 = 100, and gives 0 when there are
// none.
TEST_F(Results, SweepTotalsArePerTimeSweptAndAReplyWithoutRoundsDividesNothing) {
    bagMgr::processBagInfo(R"({"result":0,"item_list":[]})");
    struct Case {
        int rounds;
        std::int64_t coin, exp;
        double perCoin, perExp;
    };
    const Case cases[] = {
        {5, 500, 50, 100, 10},
        {3, 100, 10, 100.0 / 3, 10.0 / 3},
        {0, 0, 0, 0, 0},
    };
    // The cases add up on the same player, so the expected coin is carried along: + 500, + 100, +
    // 0.
    std::int64_t coin = player::getCoin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        json rounds = json::array();
        // Each round is a list of item rows, here a single row with one item 2001, so the item
        // list of the result grows by one per round.
        for (int i = 0; i < c.rounds; ++i) rounds.push_back(json::array({json::array({3 + i, 2001, 1})}));
        json reply = {{"result", 0}, {"data", {40, c.coin, c.exp, rounds, {{9, 1003, 1}}}}};
        ASSERT_TRUE(dungeonMgr::processDungeonSweep(reply.dump()));
        coin += c.coin;
        const auto& r = dungeonMgr::getSweepResult();
        // Both entries, coin under id 2 and experience under id 4, are there even without rounds.
        // The quotient stays fractional, 100 / 3, and is not rounded.
        ASSERT_EQ(r.vList.size(), 2u);
        EXPECT_EQ(r.vList[0].id, 2);
        EXPECT_DOUBLE_EQ(r.vList[0].count, c.perCoin);
        EXPECT_EQ(r.vList[1].id, 4);
        EXPECT_DOUBLE_EQ(r.vList[1].count, c.perExp);
        EXPECT_EQ(r.itemList.size(), std::size_t(c.rounds));
        ASSERT_EQ(r.bonusList.size(), 1u);
        EXPECT_EQ(r.bonusList[0].itemId, 1003);
        EXPECT_EQ(player::getStrength(), 40);
        EXPECT_EQ(player::getCoin(), coin);
    }
    // 5 + 3 + 0 rounds with one item each.
    EXPECT_EQ(bagCount(2001), 8);

    for (const char* bad :
         {R"({"result":0})", R"({"result":0,"data":[40,500,50,[]]})", R"({"result":0,"data":[40,"many",50,[],[]]})",
          R"({"result":0,"data":[40,500,50,{},[]]})", R"({"result":281})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dungeonMgr::processDungeonSweep(bad));
        EXPECT_EQ(player::getCoin(), coin);
        EXPECT_TRUE(dungeonMgr::getSweepResult().itemList.empty()) << "the last sweep's result stays";
    }
}

// Chests are claimed in order, so only the next one counts: it is ready when the chapter's stars
// reach its target. 3 * 4 + 1 = 13 reaches 12, but with one chest taken the goal is 24 and 13 is
// too few.
TEST_F(Results, ChestsAreReadyByStarsTakenInOrderAndAClaimWithoutDataIsNoClaim) {
    // Chapter 2 (normal): chests at 12 and 24 stars, 8 stages.
    struct Case {
        json stars;  // best stars of stages 201..
        int taken;
        bool ready;
        int goal;
    };
    const Case cases[] = {
        {{3, 3, 3, 3, 1}, 0, true, 12},
        {{3, 3, 3, 2}, 0, false, 12},
        {{3, 3, 3, 3, 1}, 1, false, 24},
        {{3, 3, 3, 3, 3, 3, 3, 3}, 2, false, 24},  // every chest taken: the chapter's maximum
    };
    EXPECT_EQ(dungeonMgr::getConditionStarList(2, g_Dungeon_Difficulty_Normal), (std::vector<int>{12, 24}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        json stages = json::array();
        // Each entry of stars becomes the row of one stage from 201 on. The chest row below uses
        // chapter id 102, which is chapter 2.
        for (std::size_t i = 0; i < c.stars.size(); ++i) stages.push_back({201 + int(i), c.stars[i], 1, 0});
        loadProgress(json::array({json::array({0, 208, stages, {{102, c.taken}}})}));
        select(g_Dungeon_Difficulty_Normal, 2, 1);
        EXPECT_EQ(dungeonMgr::getBoxIsCanGet(), c.ready);
        EXPECT_EQ(dungeonMgr::getShouldShowStarCount(), c.goal);
    }

    // Four stages with 3 stars make exactly 12, the first target, and no chest row means none
    // taken.
    loadProgress(json::array(
        {json::array({0, 208, {{201, 3, 1, 0}, {202, 3, 1, 0}, {203, 3, 1, 0}, {204, 3, 1, 0}}, json::array()})}));
    select(g_Dungeon_Difficulty_Normal, 2, 1);
    player::setMoney(10);
    bagMgr::processBagInfo(R"({"result":0,"item_list":[]})");
    dungeonMgr::requestDungeonGetReward(ignore, 0, 102, 1);
    json body = lastBody();
    EXPECT_EQ(lastCode(), "130004");
    EXPECT_EQ(body["id"], 102);
    EXPECT_EQ(body["num"], 1);
    // The second check matters most: a success code without usable data must not count the chest
    // as taken, or the player would lose it unrewarded.
    for (const char* bad : {R"({"result":0})", R"({"result":280})", R"({"result":0,"data":[1,2]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dungeonMgr::processDungeonGetReward(bad));
        EXPECT_EQ(dungeonMgr::getChapterGetRewardCountById(102), 0);
        EXPECT_TRUE(dungeonMgr::getBoxIsCanGet()) << "the chest stays claimable";
        EXPECT_EQ(player::getMoney(), 10);
    }
    // The money row adds 20 to the 10 held, the items go to the bag, and career 107 joins as a new
    // fellow. The next goal is then 24, so 12 stars no longer make a chest ready.
    EXPECT_TRUE(dungeonMgr::processDungeonGetReward(
        R"({"result":0,"data":{"money_list":[[1,20]],"item_list":[[3,1001,5]],"career_list":[[107,1,0,1,1,[[1,1]],[[1,0,1]]]]}})"));
    EXPECT_EQ(dungeonMgr::getChapterGetRewardCountById(102), 1);
    EXPECT_FALSE(dungeonMgr::getBoxIsCanGet());
    EXPECT_EQ(player::getMoney(), 30);
    EXPECT_EQ(bagCount(1001), 5);
    EXPECT_TRUE(player::getFellowByFellowId(107));
    EXPECT_TRUE(player::getIsAddNewFellow());
    // Chest numbers start at 1. Chapter 2 has two chests, so the third has no row.
    auto chest = dungeonMgr::getDungeonRewardInfo(2, g_Dungeon_Difficulty_Normal, 1);
    ASSERT_TRUE(chest);
    EXPECT_EQ((*chest)[DB_dungeon_box::col::star_target].integer(), 12);
    EXPECT_FALSE(dungeonMgr::getDungeonRewardInfo(2, g_Dungeon_Difficulty_Normal, 3));
}

}  // namespace
