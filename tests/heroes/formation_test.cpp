// Owned heroes and formation lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "game/mgr/fateManager.h"
#include "host/FileUtils.h"

namespace {

// Registers heroes, moves their ids between the battle, rest and cheer lists, and compares the
// lists the player model then holds. The model keeps one set of lists per formation type, and
// calls without a type argument work on the type chosen by setFormationType. The three accessors
// return references into the model, so a test can also write a starting state straight into a
// list, past the model's own checks. The later tests use the same lists for saved teams, detention
// floors and fate bonuses.
class Formation : public HeroTest {
protected:
    // The model returns null for a type without a battle list, such as 0, and this dereferences at
    // once, so pass a type from 1 to 7.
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
    // The second object for 101 has star 5, but addFellow keeps the first. own() returns the
    // object it was given, so the check reads the hero back by id.
    own(hero(101, 5));
    EXPECT_EQ(player::getFellowByFellowId(101)->starLevel, 1) << "a career already owned changes nothing";

    // Adding a hero keeps the cheer type the player is on.
    player::setFormationType(g_Formation_Type_Arena);
    // No call sets the cheer type here: setFormationType moved it to Arena together with the
    // formation type, and registering 103 must not reset it.
    own(hero(103));
    EXPECT_EQ(player::getEncourageType(), g_Formation_Type_Arena);
}

TEST_F(Formation, BattleInsertionOrderCapAndDuplicates) {
    // Battle order is the career's position, larger first; equals go behind.
    std::map<std::int64_t, std::int64_t> position;
    // Positions come from the career table, so the expected order follows the data. Ids without a
    // row are passed over.
    for (std::int64_t id = 101; id <= 134; ++id)
        if (auto r = DB_career::getDataById(id)) position[id] = (*r)[DB_career::col::position].integer();
    for (std::int64_t id : {110, 101, 120 + 5, 104}) own(hero(id));
    for (std::int64_t id : {110, 101, 125, 104}) player::insertFellowToBattleList(id);
    // is_sorted with a strict greater-than accepts equal neighbours, so this proves descending
    // positions but says nothing about the order of ties.
    IdList sorted = battle();
    EXPECT_TRUE(
        std::is_sorted(sorted.begin(), sorted.end(), [&](auto a, auto b) { return position[a] > position[b]; }));
    // A return of 0 means refused, and a duplicate also shows a toast. Successful insertions below
    // return a positive number.
    EXPECT_EQ(player::insertFellowToBattleList(101), 0);
    EXPECT_TRUE(toastShows("该角色已在阵上"));
    for (std::int64_t id : {106, 107}) {
        own(hero(id));
        EXPECT_GT(player::insertFellowToBattleList(id), 0);
    }
    // Four heroes stood, and 106 and 107 took the fifth and sixth places, so 108 meets a full
    // list.
    own(hero(108));
    EXPECT_EQ(player::insertFellowToBattleList(108), 0) << "six at most";
    std::string ids = player::getFellowIdString();
    EXPECT_EQ(ids.find(' '), std::string::npos);
    // Five commas mean six ids, so neither the duplicate 101 nor the refused 108 got in.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ','), 5);
}

TEST_F(Formation, RestOrderCombinedIndexAndCheerMoves) {
    own(hero(101, 2, 5));
    own(hero(102, 3, 1));
    own(hero(103, 2, 5, 2));
    own(hero(104, 2, 5));
    // Star 3 puts 102 first although its level is the lowest. Among the star 2 heroes, evolution 2
    // lifts 103, and 104 beats 101 by its id.
    player::sortAllFellowList();
    EXPECT_EQ(rest(), (IdList{102, 103, 104, 101})) << "star, evolution, then the higher id";

    player::insertFellowToBattleList(102);
    // The test takes 102 out of the rest list itself, while for 101 insertToEncourageIdList alone
    // does both the removal and the insertion.
    player::removeFellowIdFromRestFellowIdList(102);
    player::insertToEncourageIdList(101);
    EXPECT_EQ(rest(), (IdList{103, 104}));
    // The combined index starts at 1 and runs through battle, rest and cheer: 102, then 103 and
    // 104, then 101. Index 5 is past the end and gives null.
    EXPECT_EQ(player::getFellowByIndex(1)->fellowId, 102);
    EXPECT_EQ(player::getFellowByIndex(2)->fellowId, 103);
    EXPECT_EQ(player::getFellowByIndex(4)->fellowId, 101);
    EXPECT_EQ(player::getFellowByIndex(5), nullptr);
    EXPECT_EQ(player::getFellowIndexByFellowIdOfFormation(101), 4);
    EXPECT_EQ(player::getEncourageIdString(), "101");
    // A hero leaving the cheer list returns to the rest list. The last place is also where sorting
    // would put 101, so this does not tell appending from sorting.
    player::deleteInEncourageIdList(101);
    EXPECT_TRUE(cheer().empty());
    EXPECT_EQ(rest(), (IdList{103, 104, 101}));

    // Clearing has to empty the list in place, because references such as those from cheer() would
    // dangle if the object were replaced.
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
    // Inserting 101 again under another type gives the deletion below more than one battle list to
    // clean.
    player::setFormationType(g_Formation_Type_Special_All);
    player::insertFellowToBattleList(101);
    player::setFormationType(g_Formation_Type_Normal);
    // The repeated 101 is skipped and takes no seat, so the six places go to 101 to 106 and 107 is
    // left out.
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
    // Saved ids are taken before any hero is known, so 150 stays in the battle list until the hero
    // rows arrive.
    player::initVirtualAttr(data);
    EXPECT_EQ(battle(), (IdList{101, 150}));
    EXPECT_EQ(cheer(), (IdList{103}));
    player::initFellowData(serverRows::fellowRows(
        nlohmann::json::parse(R"([[101,1,0,1,1,[],[]],[102,1,0,1,1,[],[]],[103,1,0,1,1,[],[]]])"), "test"));
    // One missing hero voids the whole saved team, not just its own entry: 101 is owned, yet it
    // goes to the rest list too.
    EXPECT_TRUE(battle().empty());
    EXPECT_EQ(rest(), (IdList{101, 102})) << "the cheer hero stays in the cheer list only";
}

TEST_F(Formation, DetentionFloorsRebuildFromTheNormalLists) {
    for (std::int64_t id = 101; id <= 104; ++id) own(hero(id));
    battle() = {101, 102};
    rest() = {103};
    cheer() = {104};
    cheer(g_Formation_Type_DetentionF1) = {104};
    // Floor rest is the normal battle and rest heroes without those given for the floor: 101, 102,
    // 103 minus 101. Hero 104 cheers and stays out.
    player::initDetentionBattleIdList(1, {101});
    EXPECT_EQ(rest(g_Formation_Type_DetentionF1), (IdList{102, 103}));
    player::initDetentionDeadIdList({102});
    EXPECT_EQ(rest(g_Formation_Type_DetentionF1), (IdList{103}));
    // Status 0 is the answer for a dead hero and 3 for one resting on the floor.
    EXPECT_EQ(player::getFellowStatusInDetention(102), 0);
    EXPECT_EQ(player::getFellowStatusInDetention(103), 3);
    // This clears more than the cheer list: the floor's battle list and the dead list are empty
    // afterwards as well.
    player::clearDetentionEncourageList();
    EXPECT_TRUE(battle(g_Formation_Type_DetentionF1).empty());
    EXPECT_TRUE(player::getDetentionDeadIdList().empty());
    // The result is the owned heroes found in none of the three lists passed: 101 to 104 without
    // 101 and 103.
    EXPECT_EQ(player::getNotExistFellowIdList({101}, {103}, {}), (IdList{102, 104}));
}

TEST_F(Formation, FatesFollowTheLineup) {
    // Rule 1: 101 gains 10% hit points with 103; rule 2 with 104.
    auto rules = fateMgr::getAttrAdditionTotal(101);
    // The checks below index rules[0] and rules[1], so the test has to stop here if there are
    // fewer.
    ASSERT_GE(rules.size(), 2u);
    // The arguments are the hero, the fighting ids and the cheering ids. Expected bonuses are read
    // from the rules, not written out.
    EXPECT_EQ(fateMgr::getEncourageListInBattleList(101, {103}, {}),
              (FateBonusList{{rules[0].attrType, rules[0].percent}}));
    EXPECT_EQ(fateMgr::getEncourageListInBattleList(101, {}, {104}),
              (FateBonusList{{rules[1].attrType, rules[1].percent}}))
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
    // {9, 9} is a marker: a re-derivation that reached 104 would overwrite it.
    outside->setEncourageList({{9, 9}});
    // With 103 fighting, rule 1 holds for 101. Hero 104 only rests, so rule 2 stays off and one
    // bonus is expected.
    player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(103);
    fateMgr::resetMyBattleListEncourage();
    EXPECT_EQ(player::getFellowByFellowId(101)->encourageList.size(), 1u);
    EXPECT_EQ(outside->encourageList, (FateBonusList{{9, 9}}));
}

// Each criterion of the rest order decides alone when the ones before it tie; an id that names no
// owned hero is never ordered before another.
TEST_F(Formation, RestOrderTakesStarThenEvolutionThenExperienceThenTheHigherId) {
    player::setLevel(30);  // room for the experience below
    struct Hero {
        std::int64_t id;
        int star, evo;
        std::int64_t exp;
    };
    struct Case {
        const char* name;
        // In each case the later criteria favour second or tie, so the named one has to decide. In
        // the first, 102 leads in evolution, experience and id, yet star 3 beats star 2.
        Hero first, second;  // first sorts before second, whichever way they are listed
    } cases[] = {
        {"higher star, lower everything else", {101, 3, 0, 0}, {102, 2, 5, 900}},
        {"same star: higher evolution", {101, 2, 4, 0}, {102, 2, 3, 900}},
        {"same star and evolution: more experience", {101, 2, 3, 500}, {102, 2, 3, 100}},
        {"all equal: the higher career id", {102, 2, 3, 100}, {101, 2, 3, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the release, 101 and 102 of the previous case would stay registered, because
        // addFellow ignores a career already owned.
        player::release();
        player::setLevel(30);
        for (const Hero& d : {c.first, c.second}) {
            auto h = hero(d.id, d.star, 1, d.evo);
            h->setExp(d.exp);
            // Experience is cut at the account level's cap, so a cut value would quietly change
            // the case being tested.
            ASSERT_EQ(h->exp, d.exp);
            own(h);
        }
        // Both listings are sorted, so a sort that leaves its input alone cannot pass.
        for (IdList ids : {IdList{c.first.id, c.second.id}, IdList{c.second.id, c.first.id}}) {
            player::sortRestFellowIdList(ids);
            EXPECT_EQ(ids, (IdList{c.first.id, c.second.id}));
        }
    }
    // Hero 101 is still owned from the last case. 999 has the higher id and is listed first, yet
    // must end up behind.
    IdList withStranger{999, 101};
    player::sortRestFellowIdList(withStranger);
    EXPECT_EQ(withStranger, (IdList{101, 999})) << "an id of no owned hero goes behind";
}

// Two heroes whose careers share a battle position stand in the order they were inserted: the later
// one goes behind the members of its position. The shipped careers all differ, so 103 is given 102's
// position here.
TEST_F(Formation, HeroesSharingAPositionStandInTheOrderTheyWereInserted) {
    auto data = h.writableDir() + "qmCache/Scripts/data/";
    std::filesystem::create_directories(data);
    auto shipped = host::FileUtils::getInstance().getResourceRoot() + "/Scripts/data/DB_career.json";
    nlohmann::json careers = nlohmann::json::parse(std::ifstream(shipped));
    // Rows are arrays matched to "keys" by place, so the column index has to be looked up by name
    // first.
    std::size_t position = 0;
    while (careers["keys"][position] != "position") ++position;
    nlohmann::json shared;
    for (auto& row : careers["rows"])
        if (row[0] == 102) shared = row[position];
    for (auto& row : careers["rows"])
        if (row[0] == 103) row[position] = shared;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // reload reads it.
    std::ofstream(data + "DB_career.json") << careers.dump();
    DB_career::module().reload();
    // If the altered table was not picked up, the order checks below would prove nothing about
    // ties.
    ASSERT_EQ((*DB_career::getDataById(103))[DB_career::col::position].integer(),
              (*DB_career::getDataById(102))[DB_career::col::position].integer());

    for (std::int64_t id : {101, 102, 103, 104}) own(hero(id));  // positions 120, 116, 116, 108
    // 104 stands alone, 103 and then 101 go ahead of it, and 102 lands behind 103, its equal, but
    // before 104.
    for (std::int64_t id : {104, 103, 101, 102}) player::insertFellowToBattleList(id);
    EXPECT_EQ(battle(), (IdList{101, 103, 102, 104}));
    battle().clear();
    for (std::int64_t id : {102, 104, 103}) player::insertFellowToBattleList(id);
    EXPECT_EQ(battle(), (IdList{102, 103, 104}));

    // The table module outlives the test, so the altered file goes first and the reload then
    // restores the shipped positions.
    std::filesystem::remove_all(data);
    DB_career::module().reload();
}

// A formation or cheer type outside 1..7 is refused: the lists in use stay the real ones.
TEST_F(Formation, TypesOutsideOneToSevenAreRefused) {
    player::setFormationType(g_Formation_Type_Arena);
    // These values lie just outside both ends of the range, plus a negative one.
    for (int bad : {0, 8, -1}) {
        player::setFormationType(bad);
        player::setEncourageType(bad);
    }
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Arena);
    EXPECT_EQ(player::getEncourageType(), g_Formation_Type_Arena);
    EXPECT_TRUE(logged("formation type refused"));
    EXPECT_TRUE(logged("cheer type refused"));

    player::setFormationType(g_Formation_Type_Normal);
    own(hero(101));
    player::setEncourageType(9);
    player::insertToEncourageIdList(101);
    EXPECT_EQ(cheer(), (IdList{101})) << "the hero moved into the Normal cheer list, not out of every list";
    EXPECT_TRUE(rest().empty());
    // Battle and rest are empty, so the first combined index falls on the cheer list.
    EXPECT_EQ(player::getFellowIndexByFellowIdOfFormation(101), 1);
}

}  // namespace
