// The arena manager: replies read at the boundary, opponents with their fates, the choice for the
// next battle, reward bands, elapsed texts, the cooldown and its watch, and what a result changes.
#include <gtest/gtest.h>

#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/fight/fightSetup.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "scenes/fixture.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;

// Server time is fixed so that cooldowns and elapsed texts come out exact. The battle log rows
// further down are written around it: 1799990000 is 10000 seconds earlier.
constexpr double kNow = 1'800'000'000;

// Replies are wrapped with result 0 and handed to the parsers as text, without the network. The
// managers are reached through static calls, so SetUp() resets them, fixes the server time and
// gives the account heroes 102, 105 and 108; 999 in the tests is a hero it does not own.
class ArenaManager : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        arenaMgr::reload();
        arenaMgr::init();
        dungeonMgr::reload();
        netmgr::setSystemTime(kNow);
        player::setLevel(30);
        for (std::int64_t id : {102, 105, 108}) player::addFellow(id, fellow::make(id));
    }
    // [rank, robot, id, level, name, head, heroes, monsters, cheer]
    static json robot(int rank, const json& monsters) {
        return {rank, 1, "0", 16, "守卫", 107, json::array(), monsters, json::array()};
    }
    // A full hero row has eight cells, the last being the star level, read back below as 3.
    static json hero(int id, int level = 10) { return {id, 2, 0, level, 2, {{1, 1}}, {{1, 0, 1}}, 3}; }
    static bool opponents(const json& rows) {
        return arenaMgr::processRefreshEnemy(json{{"result", 0}, {"data_list", rows}}.dump());
    }
    static bool info(const json& data) {
        return arenaMgr::processArenaInfo(json{{"result", 0}, {"data", data}}.dump());
    }
    // cd_time is the moment of the last fight, not the time left: kNow - 100 leaves 500 of the 600
    // seconds. The rank is sent as text, and the parser must still read it as 321.
    static json infoData(int count, double cdTime, json team = json::array({102})) {
        return {{"count", count},    {"partner_list", json::array()},
                {"team_list", team}, {"cd_time", cdTime},
                {"sys_time", kNow},  {"cd_count", 0},
                {"rank", "321"}};
    }
};

TEST_F(ArenaManager, OpponentRowsAreCheckedAtTheBoundaryAndPlayersCarryTheFatesOfTheirTeam) {
    testsupport::LogCapture log;
    // The third hero row has three cells and is dropped while the player row around it is kept.
    // The last cell names 108 as the cheering hero, which one of the two fates checked below
    // depends on.
    json player = {12, 0, 10002, 20, "对手", 101, {hero(102), hero(105), {105, 1, 0}}, json::array(), {108}};
    ASSERT_TRUE(
        opponents({robot(10, {50001, 50001}), {11, 1, "x"}, player, {13, 0, "y", "bad level", "n", 1, {}, {}, {}}}));
    const auto& list = arenaMgr::getEnemyList();
    // Each row is judged alone: two bad rows cost the reply neither its other rows nor its
    // success. Log rows count from 1 within their own list, so row 3 of the heroes lies inside the
    // player's row and is not the third opponent.
    ASSERT_EQ(list.size(), 2u) << "the short row and the mistyped one are skipped";
    EXPECT_EQ(log.count("arena opponents: row 2 skipped"), 1u) << log.text();
    EXPECT_EQ(log.count("arena opponents: row 4 skipped"), 1u) << log.text();
    EXPECT_EQ(log.count("arena opponent heroes: row 3 skipped"), 1u) << "a hero row of three cells";

    EXPECT_TRUE(list[0].robot());
    EXPECT_EQ(list[0].monsterList, (std::vector<std::int64_t>{50001, 50001}));
    const auto& p = list[1];
    EXPECT_FALSE(p.robot());
    EXPECT_EQ(p.playerId, "10002") << "a number id is kept as its text";
    EXPECT_EQ(p.playerName, "对手");
    ASSERT_EQ(p.careerList.size(), 2u);
    EXPECT_EQ(p.careerList[0].starLevel, 3);
    // 102's fates: 105 stands in its team (type 3, 25), 108 cheers (type 2, 10).
    auto fates = p.careerList[0].fellowEncourageList;
    std::sort(fates.begin(), fates.end());
    EXPECT_EQ(fates, (FateBonusList{{2, 10}, {3, 25}}));
}

TEST_F(ArenaManager, TheChoiceHandsTheBattleMonstersOrHeroesAndAnIndexOutsideKeepsIt) {
    ASSERT_TRUE(
        opponents({robot(10, {50001, 50007}), {12, 0, "10002", 20, "对手", 101, {hero(102, 12), hero(999)}, {}, {}}}));
    EXPECT_EQ(arenaMgr::getSelectedEnemyInfo(), nullptr);
    arenaMgr::setEnemyMonsterIdTableByIdx(1);
    EXPECT_TRUE(arenaMgr::getEnemyMonsterIdTable().robot);
    EXPECT_EQ(arenaMgr::getEnemyMonsterIdTable().monsterIds, (std::vector<std::int64_t>{50001, 50007}));
    // Choices count from 1, so with two opponents 0, 3 and -1 are all outside. The opponent chosen
    // before, rank 10, must stay selected.
    for (int outside : {0, 3, -1}) {
        arenaMgr::setEnemyMonsterIdTableByIdx(outside);
        EXPECT_EQ(arenaMgr::getSelectedEnemyInfo()->rank, 10) << outside;
    }

    arenaMgr::setEnemyMonsterIdTableByIdx(2);
    const auto& team = arenaMgr::getEnemyMonsterIdTable();
    EXPECT_FALSE(team.robot);
    ASSERT_EQ(team.heroes.size(), 2u);
    // The battle takes the other player's heroes as fighters; a hero without table rows keeps its seat empty.
    dungeonMgr::setDungeonType(g_Dungeon_Type_Arena);
    // The setup follows the dungeon type and the chosen opponent, so both have to be set before
    // this call.
    BattleSetup s = fightSetup::currentBattleSetup();
    EXPECT_TRUE(s.remote);
    ASSERT_EQ(s.remoteHeroes.size(), 2u);
    ASSERT_TRUE(s.remoteHeroes[0]);
    EXPECT_EQ(s.remoteHeroes[0]->careerId, 102);
    EXPECT_EQ(s.remoteHeroes[0]->level, 12) << "another player's hero is not held to this account's level";
    // Hero 999 leaves an empty seat at index 1 instead of shortening the list, so seats still
    // match the opponent's team. Code that reads remoteHeroes has to expect nulls.
    EXPECT_FALSE(s.remoteHeroes[1]);
    EXPECT_EQ(arenaMgr::getFightCapacity(arenaMgr::getEnemyList()[1]),
              arenaMgr::getFightCapacity(std::vector<RemoteFellowRecord>{team.heroes[0]}))
        << "a hero whose rows are missing adds nothing";
    EXPECT_EQ(arenaMgr::getFightCapacity(std::vector<std::int64_t>{50001, 50007}),
              arenaMgr::getFightCapacity(arenaMgr::getEnemyList()[0]));
    EXPECT_EQ(arenaMgr::getFightCapacity(std::vector<RemoteFellowRecord>{}), 0);
}

TEST_F(ArenaManager, RewardBandsFollowTheFirstRankOfEachRow) {
    struct Case {
        int rank;
        const char* diamonds;
        const char* money;
        const char* points;
    };
    // The ranks sit on the edges of the bands: 10 and 11, 20 and 21, 19999 and 20000 pay
    // differently, while 11 and 20 pay the same. A row thus holds from its first rank up to the
    // one before the next row. The last row has no upper end, and rank 0 falls into it too, not
    // into the best band.
    for (Case c : {Case{1, "600", "100000", "1000"}, Case{10, "300", "55000", "500"}, Case{11, "250", "50000", "480"},
                   Case{20, "250", "50000", "480"}, Case{21, "200", "45000", "460"}, Case{10001, "45", "5000", "10"},
                   Case{19999, "45", "5000", "10"}, Case{20000, "30", "1000", "1"}, Case{50000, "30", "1000", "1"},
                   Case{0, "30", "1000", "1"}}) {
        auto band = arenaMgr::getRewardInfoByRank(c.rank);
        ASSERT_EQ(band.size(), 3u) << c.rank;
        EXPECT_EQ(band[0].id, "1");
        EXPECT_EQ(band[0].count, c.diamonds) << c.rank;
        EXPECT_EQ(band[1].count, c.money) << c.rank;
        EXPECT_EQ(band[2].id, "5");
        EXPECT_EQ(band[2].count, c.points) << c.rank;
    }
}

TEST_F(ArenaManager, ElapsedTextsTakeTheLargestWholeUnitAndNeverGoBelowZero) {
    struct Case {
        double ago;
        const char* text;
    };
    // Units are cut, not rounded: 3599 seconds are 59 minutes, and 200000 seconds, about 2.3 days,
    // are 2 days. A time 30 seconds ahead of the server's is held at 0 seconds.
    for (Case c : {Case{59, "59秒前"}, Case{60, "1分钟前"}, Case{3599, "59分钟前"}, Case{3600, "1小时前"},
                   Case{86399, "23小时前"}, Case{86400, "1天前"}, Case{200000, "2天前"}, Case{-30, "0秒前"}})
        EXPECT_EQ(arenaMgr::getTimeStr(kNow - c.ago), c.text) << c.ago;
}

TEST_F(ArenaManager, CooldownAndItsWatch) {
    // The cooldown lasts 600 seconds, so 599 passed leave 1 and 600 leave 0. A last fight time of
    // 0 is the mark for no fight.
    arenaMgr::setLastFightTime(kNow - 599);
    EXPECT_EQ(arenaMgr::getCurFightLeftCD(), 1);
    arenaMgr::setLastFightTime(kNow - 600);
    EXPECT_EQ(arenaMgr::getCurFightLeftCD(), 0);
    arenaMgr::setLastFightTime(0);
    EXPECT_EQ(arenaMgr::getCurFightLeftCD(), 0) << "no fight yet";

    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(json{{"result", 0}, {"data_list", {{105, 1}}}}.dump()));
    int hub = 0;
    eventmgr::registerEvent(g_Event_Special_Dungeon_Notify, &hub, [&](const EventArgs&) { ++hub; });

    // Five fights: the watch stays off and the count goes to 0.
    ASSERT_TRUE(info(infoData(5, kNow - 100)));
    EXPECT_FALSE(arenaMgr::getNeedUpdate());
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_ARENA), 0);
    EXPECT_EQ(hub, 1);
    EXPECT_EQ(arenaMgr::getMyRank(), 321) << "numbers may come as text";

    // Three fights: armed; it looks once a second and lights the module when the cooldown is over.
    ASSERT_TRUE(info(infoData(3, kNow - 100)));
    EXPECT_TRUE(arenaMgr::getNeedUpdate());
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_ARENA), 0);
    // The clock now stands 600 seconds after the fight, so the cooldown is over, but the watch
    // does not notice until its own updates add up to a second: 0.5 is too little, 0.5 + 0.5 is
    // enough.
    netmgr::setSystemTime(kNow + 500);
    arenaMgr::update(0.5f);
    EXPECT_TRUE(arenaMgr::getNeedUpdate()) << "half a second: no check yet";
    arenaMgr::update(0.5f);
    EXPECT_FALSE(arenaMgr::getNeedUpdate());
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_ARENA), 1);
    // One notification came with the five-fight reply; the three-fight reply and the end of the
    // watch brought two more.
    EXPECT_EQ(hub, 3);

    // No cooldown left: the count, the watch and the hub stay as they are.
    ASSERT_TRUE(info(infoData(3, kNow - 5000)));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_ARENA), 1);
    EXPECT_EQ(hub, 3);
    eventmgr::unregisterEvent(g_Event_Special_Dungeon_Notify, &hub);
}

TEST_F(ArenaManager, TheInfoReplyFillsTheArenaFormationWhicheverIsCurrent) {
    player::setFormationType(g_Formation_Type_Normal);
    // 999 is not owned and falls out, while the others keep the reply's order: 105 before 102. The
    // current formation is the normal one, so the list must be filled by type.
    json data = infoData(0, 0, {105, 999, 102});
    data["partner_list"] = {108};
    ASSERT_TRUE(info(data));
    EXPECT_EQ(*player::getBattleIdListByType(g_Formation_Type_Arena), (IdList{105, 102}))
        << "heroes not owned are left out";
    EXPECT_EQ(player::getEncourageIdListByType(g_Formation_Type_Arena), (IdList{108}));
    EXPECT_TRUE(player::getEncourageIdListByType(g_Formation_Type_Normal).empty())
        << "the normal cheer list is untouched";

    // An empty arena team hands the normal team over before the rank and cooldown are set.
    player::insertFellowToBattleList(102);
    // -1 is no possible outcome of the replies here, so it would show that the event was never
    // heard. The handler reads the rank at the moment of the event: still 321 from the first
    // reply, not yet 7.
    int rankWhenHeard = -1;
    eventmgr::registerEvent(g_Event_Refresh_Arena_TeamHead, this,
                            [&](const EventArgs&) { rankWhenHeard = arenaMgr::getMyRank(); });
    json empty = infoData(0, 0, json::array());
    empty["rank"] = 7;
    ASSERT_TRUE(info(empty));
    EXPECT_EQ(rankWhenHeard, 321) << "heard while the reply is handled, before its rank is set";
    EXPECT_EQ(arenaMgr::getMyRank(), 7);
    eventmgr::unregisterEvent(g_Event_Refresh_Arena_TeamHead, this);
}

TEST_F(ArenaManager, AcceptedResultsCountAndPayRefusedRepliesChangeNothing) {
    ASSERT_TRUE(opponents(json::array({robot(10, {50001})})));
    EXPECT_TRUE(arenaMgr::isEnemyListFresh());
    player::setMoney(100);
    // A fight that pays nothing still counts: the daily count rises to 1 and the full 600 seconds
    // start, while the reward list stays empty instead of holding an entry of 0.
    ASSERT_TRUE(arenaMgr::processArenaFightResult(R"({"result":0,"data":{"true_money_get":0}})"));
    EXPECT_TRUE(arenaMgr::getExtraRewardList().empty());
    EXPECT_EQ(arenaMgr::getFightCountToday(), 1);
    EXPECT_EQ(arenaMgr::getCurFightLeftCD(), 600);
    EXPECT_FALSE(arenaMgr::isEnemyListFresh()) << "the ranks moved: the opponents are asked for again";
    // The amount comes as text here and must still be paid as a number: 100 + 30 = 130.
    ASSERT_TRUE(arenaMgr::processArenaFightResult(R"({"result":0,"data":{"true_money_get":"30"}})"));
    EXPECT_EQ(player::getMoney(), 130);
    EXPECT_EQ(arenaMgr::getExtraRewardList(), (std::vector<RewardEntry>{{0, 1, 30}}));

    ASSERT_TRUE(arenaMgr::processArenaClearCD(R"({"result":0})"));
    EXPECT_EQ(arenaMgr::getCurFightLeftCD(), 0);

    // Three refusal codes and one unreadable text go to four different parsers. The count stays at
    // 2 from the two accepted results, the reward of 30 and the opponent stay listed, and the list
    // is still marked as due for a new request.
    EXPECT_FALSE(arenaMgr::processArenaFightResult(R"({"result":182})"));
    EXPECT_FALSE(arenaMgr::processRefreshEnemy(R"({"result":360})"));
    EXPECT_FALSE(arenaMgr::processArenaInfo(R"({"result":364})"));
    EXPECT_FALSE(arenaMgr::processArenaFightHistory("not json"));
    EXPECT_EQ(arenaMgr::getFightCountToday(), 2);
    EXPECT_EQ(arenaMgr::getExtraRewardList().size(), 1u);
    EXPECT_EQ(arenaMgr::getEnemyList().size(), 1u);
    EXPECT_FALSE(arenaMgr::isEnemyListFresh());

    testsupport::LogCapture log;
    // The second row lacks its sixth cell, the rank change, and is skipped, so the third row moves
    // up to index 1.
    ASSERT_TRUE(arenaMgr::processArenaFightHistory(
        R"({"result":0,"data_list":[[1,20,"甲",101,1799990000,2],[0,21,"乙",102,1799999000],[0,22,"丙",103,1799999999,-3]]})"));
    const auto& history = arenaMgr::getFightHistoryList();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].name, "丙");
    EXPECT_EQ(history[1].rankChange, -3);
    EXPECT_EQ(log.count("arena battle log: row 2 skipped"), 1u);
}

TEST_F(ArenaManager, PaidChallengesFollowTheVipAllowanceAndNeverGoBelowZero) {
    // The pairs fit the VIP level less 2, held at 0: level 3 gives 1, level 15 gives 13, and level
    // 0 gives 0 instead of -2. No fight has been made today, so nothing is taken off.
    for (auto [vip, paid] : {std::pair{0, 0}, {2, 0}, {3, 1}, {15, 13}}) {
        player::setVipLvl(vip);
        EXPECT_EQ(arenaMgr::getChallengePayCount(), paid) << vip;
    }
}

}  // namespace
