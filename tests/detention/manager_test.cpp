// The detention house manager: floors read from their rows and found by their floor number, the enemy
// the battle takes, an accepted fight applied, the floors' battle lists kept and read back, the resets
// and their dot, and the five requests.
#include <gtest/gtest.h>

#include "detention/fixture.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/fateManager.h"

namespace {

using detentionHouseMgr::getFloorListById;
using nlohmann::json;

// The empty subclass only gives the suite its own name. The set-up inherited from DetentionTest
// runs before each test, so none of them sees the floors, the enemy or the dead of another.
class DetentionManager : public DetentionTest {};

// A floor row holds the floor number, the rooms won, the chests opened and the heroes used there.
// The reply puts floor 2 before floor 1, so a lookup by position would answer with the wrong
// record.
TEST_F(DetentionManager, FloorsAreFoundByTheirFloorNumberWhateverTheirPlaceInTheReply) {
    // Floor 2 comes first; a short row and a row with a text floor are skipped and logged.
    info(json::parse(R"([[2, 3, 3, [104]], [1, 2], ["x", 1, 1, []], [1, 1, 0, [101, 102]], [1, 5, 5, [103]]])"), 0,
         json::array({105}));
    ASSERT_TRUE(detentionHouseMgr::isGetDetentionInfo());
    // Five rows leave two records: [1, 2] is too short, "x" is no floor number, and [1, 5, 5,
    // [103]] comes after floor 1 already has its row.
    ASSERT_EQ(detentionHouseMgr::getDetentionRecord().floorList.size(), 2u) << "a floor sent twice keeps its first row";
    // The lookup gives something that tests false for an unknown floor, so it is asserted before
    // the lines below dereference it.
    ASSERT_TRUE(getFloorListById(1));
    EXPECT_EQ(getFloorListById(1)->roomId, 1);
    EXPECT_EQ(getFloorListById(1)->rewardId, 0);
    EXPECT_EQ(getFloorListById(2)->roomId, 3);
    EXPECT_FALSE(getFloorListById(3));
    EXPECT_TRUE(logged("detention floor_list")) << "the skipped rows are named";

    // The used-hero lists answer by floor number too.
    EXPECT_EQ(detentionHouseMgr::checkCareerIdIsInList(101), 1);
    EXPECT_EQ(detentionHouseMgr::checkCareerIdIsInList(104), 2);
    // Hero 109 is in neither floor's list, and 3 is the answer for that. The same 3 means free in
    // the player model's statuses below.
    EXPECT_EQ(detentionHouseMgr::checkCareerIdIsInList(109), 3);
    detentionHouseMgr::insertIntoCareerIdList(109, 1);
    // The second insert of the same hero must add nothing: the list ends as 101, 102, 109 with a
    // single 109.
    detentionHouseMgr::insertIntoCareerIdList(109, 1);
    EXPECT_EQ(getFloorListById(1)->careerlist, (std::vector<std::int64_t>{101, 102, 109}));
    EXPECT_EQ(detentionHouseMgr::checkCareerIdIsInList(109), 1);

    // The player model's statuses: the dead first, then the floor, then free.
    EXPECT_EQ(player::getDetentionDeadIdList(), (IdList{105}));
    // Status 0 stands for dead, 1 and 2 for the floor that used the hero, 3 for free.
    EXPECT_EQ(player::getFellowStatusInDetention(105), 0);
    EXPECT_EQ(player::getFellowStatusInDetention(104), 2);
    EXPECT_EQ(player::getFellowStatusInDetention(110), 3);
}

// A good reply first sets values that can be recognised: room 2 on floor 1 and one reset used.
// Each bad reply must then return false and leave both as they were, so a reply has to be checked
// in full before the old record is replaced.
TEST_F(DetentionManager, ARefusedOrUnreadableInformationReplyChangesNothing) {
    info(json::parse("[[1, 2, 2, [101]], [2, 0, 0, []]]"), 1);
    // The three replies fail at different depths: a refusing result code, an accepted result
    // without data, and data that has a floor list but neither times nor dead_list.
    for (const char* reply : {R"({"result":401})", R"({"result":0})", R"({"result":0,"data":{"floor_list":[]}})"}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(detentionHouseMgr::processDetentionInfo(reply));
        ASSERT_TRUE(getFloorListById(1));
        EXPECT_EQ(getFloorListById(1)->roomId, 2);
        EXPECT_EQ(detentionHouseMgr::getDetentionRecord().times, 1);
    }
}

TEST_F(DetentionManager, TheDotFollowsTheResetsLeftAndRaisesTheModesEvent) {
    int raised = 0;
    // The address of the counter is the key under which the listener is registered. The lambda
    // holds the counter by reference, so the same key has to be unregistered before the test
    // returns.
    eventmgr::registerEvent(g_Event_Special_Dungeon_Notify, &raised, [&](const EventArgs&) { ++raised; });
    struct Case {
        int vip, times, left, dot;
    };
    // One reset a day below VIP 10, two from VIP 10.
    for (auto c : {Case{0, 0, 1, 1}, Case{0, 1, 0, 0}, Case{10, 1, 1, 1}, Case{0, 3, -2, 0}}) {
        SCOPED_TRACE(c.vip * 10 + c.times);
        // The count starts at 7, which is neither of the expected dots, so a 0 or 1 read
        // afterwards must have been set by the information reply.
        seedTips(json::parse("[[106, 7]]"));
        // The level is set before the reply is processed, because the dot that the reply sets
        // depends on the day's allowance.
        player::setVipLvl(c.vip);
        info(json::array(), c.times);
        // The resets left are the allowance minus those used, not cut off at zero: VIP 10 with one
        // used gives 2 - 1 = 1, VIP 0 with three used gives 1 - 3 = -2. The dot is 1 for a
        // positive rest and 0 otherwise.
        EXPECT_EQ(detentionHouseMgr::getLeftClearTimes(), c.left);
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_DETENTION), c.dot);
    }
    // Four cases, four events: the event is raised for every reply, also when the dot ends at 0.
    EXPECT_EQ(raised, 4);
    eventmgr::unregisterEvent(g_Event_Special_Dungeon_Notify, &raised);
}

// The dead list works as a count for each id, not as a filter on the id. With 60025, 60025, 61025
// in the team and one 60025 dead, one 60025 still fights; removing every match would lose the
// living twin.
TEST_F(DetentionManager, TheBattleLeavesOutOneMemberForEachDeadId) {
    struct Case {
        const char* name;
        json enemy;
        std::vector<std::int64_t> monsters, heroes;
        bool robot;
    };
    // Only a robot flag of exactly 1 selects the monster list. The last case sends flag 2 together
    // with both lists, and the monsters must be ignored in favour of the heroes.
    const Case cases[] = {
        {"two identical robots, one fell",
         {{"is_robot", 1}, {"monster_list", {60025, 60025, 61025}}, {"dead_list", {60025}}},
         {60025, 61025},
         {},
         true},
        {"both fell",
         {{"is_robot", 1}, {"monster_list", {60025, 60025, 61025}}, {"dead_list", {60025, 60025}}},
         {61025},
         {},
         true},
        {"an empty seat stays a seat",
         {{"is_robot", 1}, {"monster_list", {0, 60025}}, {"dead_list", json::array()}},
         {0, 60025},
         {},
         true},
        {"a player's team",
         {{"is_robot", 0},
          {"career_list", json::parse("[[101,1,0,5,1,[],[],0],[102,2,0,6,1,[[1,2]],[[1,0,1]],3]]")},
          {"dead_list", {102}}},
         {},
         {101},
         false},
        {"any other robot flag is a player's team",
         {{"is_robot", 2}, {"career_list", json::parse("[[101,1,0,5,1,[],[],0]]")}, {"monster_list", {60025}}},
         {},
         {101},
         false},
    };
    // This has to be asked before the loop, since the first enemy reply there replaces the empty
    // state.
    auto none = detentionHouseMgr::getEnemyMonsterIdTable();
    EXPECT_FALSE(none.robot) << "before any enemy reply";
    EXPECT_TRUE(none.monsterIds.empty() && none.fellows.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enemy(c.enemy);
        auto team = detentionHouseMgr::getEnemyMonsterIdTable();
        EXPECT_EQ(team.robot, c.robot);
        EXPECT_EQ(team.monsterIds, c.monsters);
        std::vector<std::int64_t> heroes;
        // Only the ids are compared here; how the cells of a hero row are read is checked in the
        // next test.
        for (const auto& r : team.fellows) heroes.push_back(r.id);
        EXPECT_EQ(heroes, c.heroes);
    }
    // The preview still shows everyone, dead or not.
    EXPECT_EQ(detentionHouseMgr::getEnemyInfo().careerList.size(), 1u);
}

// A hero row has eight cells: id, star, exp, level, quality, skills, equipment and star level. The
// row of 102 lacks the last one, and the row of 103 has text where the level belongs.
TEST_F(DetentionManager, EnemyHeroRowsAreCheckedAndGetTheirFatesInTheirTeam) {
    enemy({{"is_robot", 0},
           {"fight_values", "4321"},
           {"partner_list", {103}},
           {"career_list",
            json::parse(R"([[101,3,50,20,2,[[1,4]],[[2,5,1]],7], [102,1,0,5,1,[],[]], [103,1,0,"x",1,[],[],0]])")}});
    const auto& e = detentionHouseMgr::getEnemyInfo();
    ASSERT_EQ(e.careerList.size(), 1u) << "a seven-cell row and a row with a text level are skipped";
    EXPECT_TRUE(logged("detention career_list"));
    const auto& r = e.careerList[0];
    EXPECT_EQ(std::tie(r.id, r.star, r.exp, r.careerLvl, r.quality, r.starLevel),
              std::make_tuple(101, 3, 50, 20, 2, 7));
    ASSERT_EQ(r.skillList.size(), 1u);
    // In the skill pair [1, 4] the second number is the level.
    EXPECT_EQ(r.skillList[0].level, 4);
    ASSERT_EQ(r.equipList.size(), 1u);
    // The value arrives as the text "4321" and must still come out as a number.
    EXPECT_EQ(detentionHouseMgr::getSuggestFightCap(), 4321);
    // The expected fates are worked out from a team of 101 alone with 103 as partner. The skipped
    // rows of 102 and 103 must not count as team members.
    EXPECT_EQ(r.fellowEncourageList, fateMgr::getEncourageListInBattleList(101, {101}, {103}));
}

// One fight result touches four places: the floor record, the dead list, the enemy's dead and the
// floor's battle list with its cookie. Three results in a row are applied without a new reply
// between them, so each one builds on the state the last one left.
TEST_F(DetentionManager, AnAcceptedFightRecordsBothSidesKeepsTheSurvivorsAndMarksThemUsed) {
    for (std::int64_t id : {101, 102, 103}) own(hero(id));
    // Floor 2 first in the reply: the fight on floor 1 must change floor 1.
    info(json::parse("[[2, 0, 0, []], [1, 1, 1, []]]"));
    enemy({{"is_robot", 1}, {"monster_list", {60025, 60025, 61025}}});
    player::initDetentionBattleIdList(1, {101, 102, 103});
    // The formation type and the current room tell the manager which battle list and which floor
    // the result belongs to, so both are set before the first result.
    player::setFormationType(g_Formation_Type_DetentionF1);
    detentionHouseMgr::setCurRoomInfo(1, 2);

    // Lost: the room stays, the dead of both sides are kept, the survivors stay and are used.
    detentionHouseMgr::fightResultProcess({102}, {60025}, false);
    EXPECT_EQ(getFloorListById(1)->roomId, 1);
    EXPECT_EQ(getFloorListById(2)->roomId, 0);
    EXPECT_EQ(detentionHouseMgr::getDetentionRecord().deadList, (std::vector<std::int64_t>{102}));
    EXPECT_EQ(player::getFellowStatusInDetention(102), 0);
    // The fallen enemy is remembered, so the next challenge of the room meets 60025 and 61025
    // instead of the full three.
    EXPECT_EQ(detentionHouseMgr::getEnemyMonsterIdTable().monsterIds, (std::vector<std::int64_t>{60025, 61025}));
    EXPECT_EQ(cookie(1), "101,103");
    // Only survivors are entered as used. Hero 102 fell and is found through the dead list
    // instead.
    EXPECT_EQ(getFloorListById(1)->careerlist, (std::vector<std::int64_t>{101, 103}));
    EXPECT_EQ(player::getFellowStatusInDetention(101), 1);

    // Won with one more fallen: the floor moves on a room.
    detentionHouseMgr::fightResultProcess({101}, {60025, 61025}, true);
    EXPECT_EQ(getFloorListById(1)->roomId, 2);
    EXPECT_EQ(cookie(1), "103");
    // Enemy deaths add up over the fights: one 60025 from the first and 60025 with 61025 from the
    // second cover all three members.
    EXPECT_TRUE(detentionHouseMgr::getEnemyMonsterIdTable().monsterIds.empty());

    // Everyone down: the cookie is empty.
    detentionHouseMgr::fightResultProcess({103}, {}, false);
    EXPECT_EQ(cookie(1), "");
    EXPECT_EQ(cookie(2), "<none>") << "the other floor's list is not touched";
}

TEST_F(DetentionManager, AFloorsBattleListReadBackFromItsCookieHoldsOnlyOwnedLivingHeroesOnceAndSixAtMost) {
    for (std::int64_t id : {101, 102, 103, 104, 105, 106, 107, 108}) own(hero(id));
    // Hero 108 is owned but dead, so the case with 108 can only lose it through the dead list.
    player::initDetentionDeadIdList({108});
    struct Case {
        const char* cookie;  // nullptr: no cookie
        std::vector<std::int64_t> list;
    };
    // The case without a cookie must stay first, as the later ones write the cookie and nothing
    // here removes it. The order of the ids is kept, "102 " with its trailing blank is no id, and
    // of seven good ids the first six remain.
    const Case cases[] = {
        {nullptr, {}},
        {"", {}},
        {"102,101", {102, 101}},
        {"101,999", {101}},           // not owned
        {"101,101,102", {101, 102}},  // twice
        {"101,108", {101}},           // fallen
        {"x,101,-3,,102 ", {101}},    // not ids
        {"101,102,103,104,105,106,107", {101, 102, 103, 104, 105, 106}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cookie ? c.cookie : "no cookie");
        if (c.cookie) {
            setCookie(2, c.cookie);
        } else {
            // Another character's list is not this one's.
            tool::writeCookie("other", "detentionBattleList2", "101");
            EXPECT_EQ(cookie(2), "<none>");
        }
        EXPECT_EQ(detentionHouseMgr::readFloorBattleList(2), c.list);
    }
}

TEST_F(DetentionManager, RequestsCarryTheSessionTheUserAndTheirKeys) {
    int called = 0;
    auto cb = [&](const std::string&) { ++called; };
    detentionHouseMgr::requestDetentionInfo(cb);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
    auto body = lastBody("260001");
    // The whole body is compared, so an additional key would fail the test as well as a missing
    // one.
    EXPECT_EQ(body, json::parse(R"({"session":"sess","character_id":10001,"user_id":77})"));
    // One request at a time: each is answered before the next goes.
    ASSERT_TRUE(answer("260001", json{{"result", 0}}));
    detentionHouseMgr::requestDetentionEnemyInfo(cb, 2, 3);
    EXPECT_EQ(lastBody("260002")["room_id"], 3);
    ASSERT_TRUE(answer("260002", json{{"result", 0}}));
    // After the callback come the floor, the room, the heroes sent, the own dead, the enemy's dead
    // and the win flag.
    detentionHouseMgr::requestDetentionFightResultInfo(cb, 1, 4, "101,102", "102", "", 0);
    body = lastBody("260003");
    EXPECT_EQ(body["career_list"], "101,102");
    EXPECT_EQ(body["dead_list"], "102");
    // An empty list still travels as an empty string; a missing key would read as null and fail
    // here.
    EXPECT_EQ(body["enemy_list"], "");
    EXPECT_EQ(body["iswin"], 0);
    EXPECT_EQ(body["user_id"], 77);
    ASSERT_TRUE(answer("260003", json{{"result", 0}}));
    detentionHouseMgr::requestDetentionGetReward(cb, 1, 4);
    EXPECT_EQ(lastBody("260004")["floor"], 1);
    ASSERT_TRUE(answer("260004", json{{"result", 0}}));
    detentionHouseMgr::requestDetentionClearTimesInfo(cb);
    EXPECT_EQ(sentCount("260005"), 1);
    ASSERT_TRUE(answer("260005", json{{"result", 0}}));
    // One callback for each of the five answered requests.
    EXPECT_EQ(called, 5);
    called = 0;

    // Without a game session nothing goes out and nobody is called back.
    netmgr::getCurUserInfo().game_session.clear();
    std::size_t sent = net.sent.size();
    detentionHouseMgr::requestDetentionInfo(cb);
    detentionHouseMgr::requestDetentionClearTimesInfo(cb);
    // Pumping gives a request that was merely queued the chance to go out before the count is
    // compared.
    pumpAll();
    EXPECT_EQ(net.sent.size(), sent);
    EXPECT_EQ(called, 0);
}

TEST_F(DetentionManager, AChestCreditsItsMoneyAndItemsAndShowsThemTheFloorCountIsTheScreens) {
    // The bag starts empty, so item 1001 found further down can only come from the chest.
    bagOf(json::array());
    info(json::parse("[[1, 1, 0, []]]"));
    // Money is checked as a difference, because the balance before the chest is not fixed by this
    // test. The row [6, 100] must add exactly 100, and the short row [2] must not make the whole
    // reply fail.
    std::int64_t skelvar = player::getVirtualItemCount(g_Virtual_Item_Skelvar);
    ASSERT_TRUE(detentionHouseMgr::processDetentionGetReward(
        R"({"result":0,"data":{"money_list":[[6,100],[2,"3000"],[2]],"item_list":[[4,1001,2]]}})"));
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_Skelvar), skelvar + 100);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
    ASSERT_TRUE(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001));
    // Processing the reward leaves the count of opened chests alone. The caller has to add it with
    // addFloorRewardCount, otherwise the chest would go on waiting.
    EXPECT_EQ(getFloorListById(1)->rewardId, 0);
    detentionHouseMgr::addFloorRewardCount(1);
    EXPECT_EQ(getFloorListById(1)->rewardId, 1);
    EXPECT_FALSE(detentionHouseMgr::processDetentionGetReward(R"({"result":402})"));
}

TEST_F(DetentionManager, AnAcceptedResetClearsTheListsAndTheCookiesAndMarksTheMapStale) {
    for (std::int64_t id : {101, 102}) own(hero(id));
    info(json::parse("[[1, 1, 1, [101]]]"), 0, json::array({102}));
    player::initDetentionBattleIdList(1, {101});
    setCookie(1, "101");
    setCookie(2, "102");

    // The refused reset runs first, while there is still something to lose: the information and
    // the cookie must both survive it.
    EXPECT_FALSE(detentionHouseMgr::processDetentionClearTimesInfo(R"({"result":222})"));
    EXPECT_TRUE(detentionHouseMgr::isGetDetentionInfo());
    EXPECT_EQ(cookie(1), "101");

    ASSERT_TRUE(detentionHouseMgr::processDetentionClearTimesInfo(R"({"result":0})"));
    EXPECT_FALSE(detentionHouseMgr::isGetDetentionInfo()) << "the next opening asks again";
    EXPECT_EQ(cookie(1), "");
    EXPECT_EQ(cookie(2), "");
    // The list in memory has to go along with the cookie, or the old team would still stand in the
    // formation after the reset.
    EXPECT_TRUE(player::getBattleIdListByType(g_Formation_Type_DetentionF1)->empty());
    EXPECT_TRUE(detentionHouseMgr::readFloorBattleList(1).empty());
}

}  // namespace
