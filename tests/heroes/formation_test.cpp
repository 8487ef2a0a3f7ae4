// Owned heroes and formation lists.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/mgr/fateManager.h"

namespace {

class Formation : public HeroTest {
protected:
    IdList& battle(int type = g_Formation_Type_Normal) { return *player::getBattleIdListByType(type); }
    IdList& rest(int type = g_Formation_Type_Normal) { return *player::getRestIdListByType(type); }
    IdList& cheer(int type = g_Formation_Type_Normal) { return player::getEncourageIdListByType(type); }
};

TEST_F(Formation, NewHeroesJoinTheRestListsOfTheirTypesOnly) {
    // 101 is of the monster faction, 123 an investigator.
    own(hero(101));
    own(hero(123));
    EXPECT_EQ(rest(), (IdList{101, 123}));
    EXPECT_EQ(rest(g_Formation_Type_Grell), (IdList{101}));
    EXPECT_EQ(rest(g_Formation_Type_Kaltor), (IdList{123}));
    EXPECT_EQ(rest(g_Formation_Type_Special_All), (IdList{101, 123}));
    EXPECT_EQ(rest(g_Formation_Type_Arena), (IdList{101, 123}));
    EXPECT_TRUE(rest(g_Formation_Type_DetentionF1).empty());
    own(hero(101, 5));
    EXPECT_EQ(player::getFellowByFellowId(101)->starLevel, 1) << "a career already owned changes nothing";

    // Adding a hero keeps the cheer type the player is on.
    player::setFormationType(g_Formation_Type_Arena);
    own(hero(103));
    EXPECT_EQ(player::getEncourageType(), g_Formation_Type_Arena);
}

TEST_F(Formation, BattleInsertionOrderCapAndDuplicates) {
    // Battle order is the career's position, larger first; equals go behind.
    std::map<std::int64_t, std::int64_t> position;
    for (std::int64_t id = 101; id <= 134; ++id)
        if (auto r = DB_career::getDataById(id)) position[id] = (*r)["position"].integer();
    for (std::int64_t id : {110, 101, 120 + 5, 104}) own(hero(id));
    for (std::int64_t id : {110, 101, 125, 104}) player::insertFellowToBattleList(id);
    IdList sorted = battle();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [&](auto a, auto b) { return position[a] > position[b]; }));
    EXPECT_EQ(player::insertFellowToBattleList(101), 0);
    EXPECT_TRUE(toastShows("该角色已在阵上"));
    for (std::int64_t id : {106, 107}) {
        own(hero(id));
        EXPECT_GT(player::insertFellowToBattleList(id), 0);
    }
    own(hero(108));
    EXPECT_EQ(player::insertFellowToBattleList(108), 0) << "six at most";
    std::string ids = player::getFellowIdString();
    EXPECT_EQ(ids.find(' '), std::string::npos);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ','), 5);
}

TEST_F(Formation, RestOrderCombinedIndexAndCheerMoves) {
    own(hero(101, 2, 5));
    own(hero(102, 3, 1));
    own(hero(103, 2, 5, 2));
    own(hero(104, 2, 5));
    player::sortAllFellowList();
    EXPECT_EQ(rest(), (IdList{102, 103, 104, 101})) << "star, evolution, then the higher id";

    player::insertFellowToBattleList(102);
    player::removeFellowIdFromRestFellowIdList(102);
    player::insertToEncourageIdList(101);
    EXPECT_EQ(rest(), (IdList{103, 104}));
    EXPECT_EQ(player::getFellowByIndex(1)->fellowId, 102);
    EXPECT_EQ(player::getFellowByIndex(2)->fellowId, 103);
    EXPECT_EQ(player::getFellowByIndex(4)->fellowId, 101);
    EXPECT_EQ(player::getFellowByIndex(5), nullptr);
    EXPECT_EQ(player::getFellowIndexByFellowIdOfFormation(101), 4);
    EXPECT_EQ(player::getEncourageIdString(), "101");
    player::deleteInEncourageIdList(101);
    EXPECT_TRUE(cheer().empty());
    EXPECT_EQ(rest(), (IdList{103, 104, 101}));

    auto* before = &cheer();
    player::clearEncourageIdListByType(g_Formation_Type_Normal);
    EXPECT_EQ(before, &cheer()) << "the list object stays the model's";
    EXPECT_EQ(player::getBattleIdListByType(0), nullptr);
    EXPECT_EQ(player::getFellowCountByType(8), 0);
}

TEST_F(Formation, RemovingAHeroClearsEveryListAndTheArenaHoldsSixDistinct) {
    for (std::int64_t id = 101; id <= 108; ++id) own(hero(id));
    player::insertFellowToBattleList(101);
    cheer().push_back(102);
    player::setFormationType(g_Formation_Type_Special_All);
    player::insertFellowToBattleList(101);
    player::setFormationType(g_Formation_Type_Normal);
    for (std::int64_t id : {101, 101, 102, 103, 104, 105, 106, 107}) player::initArenaBattleIdList(id);
    EXPECT_EQ(battle(g_Formation_Type_Arena), (IdList{101, 102, 103, 104, 105, 106}));

    player::deleteFellow(101);
    for (int type = 1; type <= 7; ++type) {
        for (IdList* l : {&battle(type), &rest(type), &cheer(type)})
            EXPECT_EQ(std::count(l->begin(), l->end(), 101), 0) << "type " << type;
    }
    EXPECT_FALSE(player::CheckFellowIsExist(101));
}

TEST_F(Formation, SavedTeamNamingAMissingHeroFallsBackToRestMinusCheer) {
    nlohmann::json data = {{"char_level", 5}, {"team_list", {101, "150"}}, {"partner_list", {"103"}}};
    player::initVirtualAttr(data);
    EXPECT_EQ(battle(), (IdList{101, 150}));
    EXPECT_EQ(cheer(), (IdList{103}));
    player::initFellowData(serverRows::fellowRows(nlohmann::json::parse(
        R"([[101,1,0,1,1,[],[]],[102,1,0,1,1,[],[]],[103,1,0,1,1,[],[]]])"), "test"));
    EXPECT_TRUE(battle().empty());
    EXPECT_EQ(rest(), (IdList{101, 102})) << "the cheer hero stays in the cheer list only";
}

TEST_F(Formation, DetentionFloorsRebuildFromTheNormalLists) {
    for (std::int64_t id = 101; id <= 104; ++id) own(hero(id));
    battle() = {101, 102};
    rest() = {103};
    cheer() = {104};
    cheer(g_Formation_Type_DetentionF1) = {104};
    player::initDetentionBattleIdList(1, {101});
    EXPECT_EQ(rest(g_Formation_Type_DetentionF1), (IdList{102, 103}));
    player::initDetentionDeadIdList({102});
    EXPECT_EQ(rest(g_Formation_Type_DetentionF1), (IdList{103}));
    EXPECT_EQ(player::getFellowStatusInDetention(102), 0);
    EXPECT_EQ(player::getFellowStatusInDetention(103), 3);
    player::clearDetentionEncourageList();
    EXPECT_TRUE(battle(g_Formation_Type_DetentionF1).empty());
    EXPECT_TRUE(player::getDetentionDeadIdList().empty());
    EXPECT_EQ(player::getNotExistFellowIdList({101}, {103}, {}), (IdList{102, 104}));
}

TEST_F(Formation, FatesFollowTheLineup) {
    // Rule 1: 101 gains 10% hit points with 103; rule 2 with 104.
    auto rules = fateMgr::getAttrAdditionTotal(101);
    ASSERT_GE(rules.size(), 2u);
    EXPECT_EQ(fateMgr::getEncourageListInBattleList(101, {103}, {}), (FateBonusList{{rules[0].attrType, rules[0].percent}}));
    EXPECT_EQ(fateMgr::getEncourageListInBattleList(101, {}, {104}), (FateBonusList{{rules[1].attrType, rules[1].percent}}))
        << "a cheer partner completes the bond";
    EXPECT_TRUE(fateMgr::getEncourageListInBattleList(101, {101}, {}).empty());
    // A bond of two partners is active only with both, one fighting and one cheering will do.
    auto multi = fateMgr::getAttrAdditionTotal(101).back();
    ASSERT_EQ(multi.partners.size(), 2u);
    EXPECT_EQ(fateMgr::getEncourageListInBattleList(101, {multi.partners[0]}, {}).size(), 0u);
    EXPECT_EQ(fateMgr::getEncourageListInBattleList(101, {multi.partners[0]}, {multi.partners[1]}).size(), 1u);
    EXPECT_FALSE(fateMgr::checkFellowListIsEncourage({}));
    EXPECT_FALSE(fateMgr::getAttrNameById(0));
    EXPECT_FALSE(fateMgr::getAttrNameById(8));
    EXPECT_EQ(*fateMgr::getAttrNameById(2), "攻击");

    // Re-derivation covers the battle list only.
    own(hero(101), true);
    own(hero(103));
    auto outside = own(hero(104));
    outside->setEncourageList({{9, 9}});
    player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(103);
    fateMgr::resetMyBattleListEncourage();
    EXPECT_EQ(player::getFellowByFellowId(101)->encourageList.size(), 1u);
    EXPECT_EQ(outside->encourageList, (FateBonusList{{9, 9}}));
}

}  // namespace
