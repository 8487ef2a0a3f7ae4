// Reply decoding, the bag, the readiness checks and the request roads of the player model.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/data/cellEncodings.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/taskManager.h"
#include "game/ui/Dialog/ConfirmItemDialog.h"

namespace {

using nlohmann::json;

// Follows server replies from raw JSON rows into the player, bag and dungeon models, and the
// requests and menu dots that result. Some tests hand rows straight to the model, while others let
// a request go out and answer it through the fixture, which delivers requests one at a time in
// order. A listener on the menu event records the latest value sent for each dot, so tests see
// what the models announced and not how they worked it out. The models are static and keep their
// state between calls, which is why a test's steps build on one another.
class Model : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The handler captures this fixture and is registered under it, so it has to be removed
        // before the fixture is destroyed.
        eventmgr::registerEvent(g_Event_MainMenu_Notify, this,
                                [this](const EventArgs& a) { dots[eventArg<int>(a, 0)] = eventArg<int>(a, 1); });
    }
    void TearDown() override {
        // Done before the base teardown, while dots still exists for a late event to write into.
        eventmgr::unregisterEvent(g_Event_MainMenu_Notify, this);
        HeroTest::TearDown();
    }
    // Last value by dot tag. Reading a missing tag with [] gives 0, so a check for 0 also passes
    // when nothing was sent; count() tells the two apart.
    std::map<int, int> dots;
};

TEST_F(Model, PositionalRowsAreCheckedAndIdsTurnedIntoIntegersOnce) {
    // Three rows survive: the first, the one written in strings, and the one with 2.0. Dropped are
    // the short row, "x", 1.5, the bare string and "07" with its leading zero.
    auto items = serverRows::itemRows(json::parse(R"([[1, 1001, 3], ["2", "1010", "4"], [3, 1002], [4, "x", 1],
                                                      [5, 1.5, 1], "junk", [6, 2001, 2.0], [7, "07", 1]])"),
                                      "test");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].pos, 2);
    EXPECT_EQ(items[1].itemId, 1010);
    EXPECT_EQ(items[1].count, 4);
    EXPECT_EQ(items[2].count, 2) << "a whole-valued real is its integer";
    EXPECT_TRUE(logged("row 3 skipped")) << "each bad row is logged with its place";

    // A fault in a nested list drops the whole hero: 103 for a skill row of one cell, 104 for
    // equipment position 7. Hero 102 shows that both lists may be left out, while 105 has too few
    // cells and 106 is no array.
    auto heroes = serverRows::fellowRows(json::parse(R"([
        [101, 2, 30, 3, 1, [[1, 2], [2, 1]], [[1, 0, 1], [6, "4", "2"]]],
        ["102", "1", "0", "1", "0"],
        [103, 1, 0, 1, 0, [[1]], []],
        [104, 1, 0, 1, 0, [], [[7, 0, 1]]],
        [105, 1, 0, 1],
        {"id": 106}])"),
                                         "test");
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0].equipment.size(), 2u);
    EXPECT_EQ(heroes[0].equipment[1].enhanceLevel, 4);
    EXPECT_EQ(heroes[1].careerId, 102);
    EXPECT_TRUE(heroes[1].skills.empty());

    // Here a bad element costs only itself, so 101 and 102 remain.
    EXPECT_EQ(serverRows::idList(json::parse(R"([101, "102", null, "1x"])"), "test"), (IdList{101, 102}));
    // An object where a list is expected reads as no rows, without an exception.
    EXPECT_TRUE(serverRows::integerRows(json::parse("{}"), 2, "test").empty());
}

// A row of mixed cells [id, name, level] read through the cell reader, as the social lists read theirs.
TEST(ServerRowCells, ARowFitsOnlyWhenItIsLongEnoughAndEveryCellReadHasItsType) {
    struct Case {
        const char* row;
        bool fits;
        std::int64_t id;
        const char* name;
        int level;
    };
    // The expected cells count only in rows that fit. The length is a minimum, so the row with
    // "extra" still fits.
    const Case cases[] = {
        {R"([7, "甲", 3])", true, 7, "甲", 3},    {R"(["7", "甲", "3", "extra"])", true, 7, "甲", 3},
        {R"([7, 12, 3])", true, 7, "12", 3},  // a number where a name stands reads as its text
        {R"([7, "甲"])", false, 0, "", 0},        {R"([7, null, 3])", false, 7, "", 0},
        {R"([7, "甲", 1.5])", false, 7, "甲", 0}, {R"([7, "甲", 4294967296])", false, 7, "甲", 0},  // beyond int
        {R"({"id": 7})", false, 0, "", 0},
    };
    for (const auto& c : cases) {
        json row = json::parse(c.row);
        // Reads go on after a failure and the verdict is collected in the reader, so fits() is
        // asked once, after the last read.
        serverRows::Cells cells(row, 3);
        std::int64_t id = cells.integer(0);
        std::string name = cells.text(1);
        int level = cells.small(2);
        EXPECT_EQ(cells.fits(), c.fits) << c.row;
        if (!c.fits) continue;
        EXPECT_EQ(id, c.id) << c.row;
        EXPECT_EQ(name, c.name) << c.row;
        EXPECT_EQ(level, c.level) << c.row;
    }
    json pair = json::parse("[0, 2]");
    serverRows::Cells ranged(pair, 2);
    // The arguments are the cell, the lowest and the highest value. Cell 0 holds 0, on the lower
    // bound, and passes; cell 1 holds 2, above 1, and fails the whole row.
    ranged.within(0, 0, 1);
    EXPECT_TRUE(ranged.fits());
    ranged.within(1, 0, 1);
    EXPECT_FALSE(ranged.fits()) << "out of its range";
}

TEST_F(Model, BagEntriesCountsAndRemoval) {
    bagOf(json::parse(R"([[1, 1010, 3], [2, 5001, 1], [3, 101, 5], [4, 999999, 2], [5, 1011, 0]])"));
    auto b = bagMgr::getBagByType(g_Bag_All);
    ASSERT_TRUE(b);
    // 999999 names no item and 1011 has count 0, which leaves 1010, 5001 and 101, one for each of
    // the typed counts below.
    EXPECT_EQ(b->getItemIDListLen(), 3u) << "unknown item and zero count skipped";
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_Consume), 1);
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_Gift), 1);
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_SoulStone), 1);
    // Asking the per-type count for the whole bag gives 0 even with three entries. The length
    // above is the figure to use for the total.
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_All), 0);
    // Item indexes run from 1, so with three entries both 0 and 4 are outside.
    EXPECT_EQ(b->getBagItemByItemIndex(0), nullptr);
    EXPECT_EQ(b->getBagItemByItemIndex(4), nullptr);

    // A reward for a held item adds to it at its position.
    bagMgr::addItemToBag(g_Bag_All, json::parse(R"([[9, 1010, 2], [10, 1012, 1]])"));
    auto stones = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010);
    EXPECT_EQ(stones->getItemBaseInfo().itemCount, 5);
    EXPECT_EQ(stones->getItemBaseInfo().itemPos, 1);
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_Consume), 2);

    // Asks for 9 where 5 are held: the entry goes away and no negative count is left.
    bagMgr::consumeItem(1010, 9);
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010), nullptr);
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_Consume), 1);
    bagMgr::consumeItem(1012, 1);
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_Consume), 0);
}

TEST_F(Model, AFailedBagReplyIsAskedAgainWhenAReaderNeedsTheBag) {
    bagMgr::load();
    ASSERT_TRUE(answer("110003", {{"result", 999}}));
    // A refused reply leaves no bag at all, which is different from an empty one.
    EXPECT_FALSE(bagMgr::hasBag());
    EXPECT_EQ(sentCount("110003"), 1) << "nothing asks until the bag is needed";
    // This read returns null at once but also sends the request again; the answer two lines on
    // fills the bag.
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010), nullptr);
    ASSERT_TRUE(answer("110003", json::parse(R"({"result": 0, "item_list": [[1, 1010, 2]]})")));
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010)->getItemBaseInfo().itemCount, 2);
}

TEST_F(Model, ReadinessDots) {
    player::setLevel(6);  // hero evolution (level 10) still locked
    // 102 fights at level 5 with evolution 1, and 103 rests, so a free seat has a candidate.
    auto h = own(hero(102, 1, 5, 1), true);
    own(hero(103));
    player::CheckFellowCanOnFormation();
    EXPECT_EQ(dots[g_FORMATION_TAG], 1) << "level 6 opens three seats, one taken";
    // Level 1 opens one seat and 102 holds it, so the same lists now give 0.
    player::setLevel(1);
    player::CheckFellowCanOnFormation();
    EXPECT_EQ(dots[g_FORMATION_TAG], 0);
    player::setLevel(6);

    bagOf(json::parse(R"([[1, 1010, 10], [2, 102, 19], [3, 111, 9]])"));
    player::CheckFellowCanEvolution();
    EXPECT_EQ(dots[g_ROLE_TAG], 0) << "it could evolve, but evolution is locked; 19 stones are short of 20";
    // The twentieth stone lights the dot with no check called by the test: adding items runs the
    // checks itself.
    bagMgr::addItemToBag(g_Bag_All, json::parse("[[2, 102, 1]]"));
    EXPECT_EQ(dots[g_ROLE_TAG], 1) << "the bag re-checks when items arrive";
    // Takes the stones away again, so that the experience item is the remaining reason for the
    // dot.
    bagMgr::consumeItem(102, 20);
    bagMgr::addItemToBag(g_Bag_All, json::parse("[[5, 1001, 1]]"));
    EXPECT_EQ(dots[g_ROLE_TAG], 1) << "an experience item and a hero below the account level";
    // At the account level the hero has no room to grow, so the same item no longer counts. The
    // test calls the check itself after this setter.
    h->setLevel(6);
    player::CheckFellowCanEvolution();
    EXPECT_EQ(dots[g_ROLE_TAG], 0);

    // Cleared so that a missing tag proves no event was sent. The locked check returns no value at
    // all, not false.
    dots.clear();
    EXPECT_FALSE(player::CheckCanEquip().has_value()) << "equipment evolution locked";
    EXPECT_EQ(dots.count(g_EQUIPMENT_TAG), 0u);

    // Soul stones up to the summon cost raise the atlas dot at once; the walk clears it.
    EXPECT_FALSE(player::JudgeFellowCanCallByFellowId(111));
    // Raises the 9 stones of 111 to 10, enough to summon.
    bagMgr::addItemToBag(g_Bag_All, json::parse("[[3, 111, 1]]"));
    EXPECT_EQ(dots[g_LIBRARY_TAG], 1);
    // Leaves 5 stones. Spending does not lower this dot, so it stays lit until CheckCanCallFellow
    // goes through the careers.
    bagMgr::consumeItem(111, 5);
    EXPECT_EQ(dots[g_LIBRARY_TAG], 1) << "falling short does not clear it";
    // Works out the lowest and highest career ids before that walk is run.
    player::countMinAndMaxCareerId();
    EXPECT_EQ(player::getMinAndMaxCareerId(), (std::pair<std::int64_t, std::int64_t>{101, 134}));
    player::CheckCanCallFellow();
    EXPECT_EQ(dots[g_LIBRARY_TAG], 0);
}

TEST_F(Model, CharacterLoadingRoad) {
    guideMgr::setIsNewRole(false);
    player::load();
    // The whole body is compared, so an extra field would fail too. The values are those set by
    // the fixture.
    EXPECT_EQ(lastBody("110002"), (json{{"session", "sess"}, {"character_id", 10001}, {"user_id", 77}}));
    // Numbers and numeric strings are mixed on purpose, and the malformed ["x"] must not spoil the
    // section read from [0, 102].
    ASSERT_TRUE(answer("110002", json::parse(R"({"result": 0, "data": {"money": 500, "true_money": 20, "energy": 30,
        "char_level": 2, "char_exp": 16, "vip_level": 1, "icon_id": 101, "char_id": "10001", "char_name": "玩家",
        "guide_id": "7", "star_count": 0, "dungeon_stars": 0, "dungeon_list": [[0, 102], ["x"]],
        "team_list": ["101"], "partner_list": [], "rename_time": 0}})")));
    EXPECT_EQ(player::getCoin(), 500);
    EXPECT_EQ(guideMgr::getCurGuideId(), 7);
    EXPECT_EQ(dungeonMgr::getMaxSectionIdByChapterType(0), 102);
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_main);
    // Experience 16 lies in level 4: the silent level-up goes first, then the bag and the hero list.
    ASSERT_TRUE(answer("120001", json::parse(R"({"result": 0, "data": {"energy_get": 30}})")));
    EXPECT_EQ(player::getLevel(), 4);
    // 30 from the character data plus 30 from the level-up reply.
    EXPECT_EQ(player::getStrength(), 60);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp)) << "silent at login";
    ASSERT_TRUE(answer("110003", json::parse(R"({"result": 0, "item_list": [[1, 1001, 2]]})")));
    ASSERT_TRUE(answer("120002", json::parse(R"({"result": 0, "career_list": [[101, 3, 40, 3, 1, [[1, 1]], []],
        [999, 1, 0, 1, 0, [], []], [102, 1, 500, 1, 0, [], []]]})")));
    // 101 was named in team_list, so it fights once the hero rows confirm it, and 102 goes to the
    // rest list.
    EXPECT_EQ(player::getBattleFellowIdList(), (IdList{101}));
    EXPECT_EQ(player::getRestIdListByType(g_Formation_Type_Normal)->size(), 1u) << "999 has no career row";
    EXPECT_EQ(player::getFellowByFellowId(102)->exp, 70) << "capped at the level-4 row";
    EXPECT_EQ(player::getFellowByFellowId(102)->level, 4);
}

TEST_F(Model, AccountLevelUpsAreNotDuplicated) {
    player::setLevel(1);
    player::setExp(6);   // level 2
    player::setExp(11);  // level 3: above the target out
    player::setExp(12);  // still level 3: nothing new
    // Two requests are due but only the first is out, since the next one waits for its answer.
    EXPECT_EQ(lastBody("120001")["up_level"], 2);
    ASSERT_TRUE(answer("120001", json::parse(R"({"result": 0, "data": {"energy_get": 15}})")));
    EXPECT_EQ(lastBody("120001")["up_level"], 3);
    // The level rises with the reply, one request at a time, though the experience already stands
    // at level 3.
    EXPECT_EQ(player::getLevel(), 2);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_levelUp));
    EXPECT_FALSE(player::getLevelUpStart());
    ASSERT_TRUE(answer("120001", json::parse(R"({"result": 0, "data": {"energy_get": 15}})")));
    EXPECT_EQ(player::getLevel(), 3);
    EXPECT_EQ(player::getFormerLevel(), 2);
    // 15 from each of the two replies.
    EXPECT_EQ(player::getStrength(), 30);
    EXPECT_EQ(player::getLevelUpTargetInFlight(), 0);
    // The change to 12 added no request, because level 3 was already the target.
    EXPECT_EQ(sentCount("120001"), 2);
    int reports = int(std::count(taskMgr::mainTaskReports().begin(), taskMgr::mainTaskReports().end(),
                                 std::pair<int, int>{g_MainTask_Type_Team_Level, 1}));
    EXPECT_EQ(reports, 2);

    // A refusal keeps the experience, so the next change asks again.
    player::setExp(16);
    ASSERT_TRUE(answer("120001", {{"result", 999}}));
    EXPECT_EQ(player::getLevel(), 3);
    player::modifyExp(1);
    EXPECT_EQ(lastBody("120001")["up_level"], 4);
}

TEST_F(Model, CurrenciesAndVirtualItems) {
    // Rows are kind and amount. Kinds 7 and 9 are ignored, and the row in strings adds 5 to the
    // 1000 coins.
    player::getVirtualItem(json::parse("[[1, 50], [2, 1000], [7, 3], [9, 1], [\"2\", \"5\"]]"));
    EXPECT_EQ(player::getMoney(), 50);
    EXPECT_EQ(player::getCoin(), 1005);
    // The comparison asks whether at least that amount is held; kind 7 holds 0, which satisfies 0
    // but not 1.
    EXPECT_TRUE(player::compareVirtualItem(7, 0));
    EXPECT_FALSE(player::compareVirtualItem(7, 1));
    player::modifyCoin(-2000);
    EXPECT_TRUE(logged("coin balance is negative"));
    player::setLevel(10);
    EXPECT_EQ(player::getMaxStrength(), 99);
    // An icon id without a row falls back to a fixed portrait.
    EXPECT_EQ(player::getHeadIconPathByIconId(999), "icon_head_dorin_01.png");
    own(hero(101, 3));  // head 101 needs star 4
    EXPECT_TRUE(player::getAvaillableHeadTable().empty());
    EXPECT_EQ(player::getUnAvaillableHeadTable(), (std::vector<std::int64_t>{101, 117})) << "both portraits of 101";
}

// Each kind number reaches its own amount: a kind read, compared or changed through another's amount
// fails here. Kind 4 (experience) runs the level check and is covered with the level-up.
TEST_F(Model, EveryCurrencyKindReadsComparesAndChangesItsOwnAmount) {
    struct Kind {
        int kind;
        // Plain function pointers to the model's static accessors, so one loop can drive the six
        // amounts.
        std::int64_t (*get)();
        void (*set)(std::int64_t);
    };
    const Kind kinds[] = {
        {1, player::getMoney, player::setMoney},       {2, player::getCoin, player::setCoin},
        {3, player::getStrength, player::setStrength}, {5, player::getArenaCoin, player::setArenaCoin},
        {6, player::getSkelvar, player::setSkelvar},   {8, player::getFamilyCoin, player::setFamilyCoin},
    };
    auto amounts = [&] {
        std::vector<std::int64_t> out;
        for (const auto& k : kinds) out.push_back(k.get());
        return out;
    };
    // Distinct amounts, so that any two kinds mixed up read differently.
    for (const auto& k : kinds) k.set(100 * k.kind + 10);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(player::getVirtualItemCount(k.kind), 100 * k.kind + 10);
        EXPECT_TRUE(player::compareVirtualItem(k.kind, 100 * k.kind + 10));
        // One more than is held must fail, which together with the line above pins the exact
        // limit.
        EXPECT_FALSE(player::compareVirtualItem(k.kind, 100 * k.kind + 11));

        auto before = amounts();
        player::modifyVirtualItem(k.kind, 7);
        auto after = amounts();
        // Comparing addresses finds the kind under test. It works because k is a reference into
        // kinds; a copy would match none of them.
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], &kinds[i] == &k ? 7 : 0) << "kind " << kinds[i].kind;
        // Kinds 7 and 9 travel in the same reply with 99 each, so an amount that leaked into a
        // real currency would show.
        player::getVirtualItem(json::array({json::array({k.kind, 3}), json::array({7, 99}), json::array({9, 99})}));
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(amounts()[i] - after[i], &kinds[i] == &k ? 3 : 0) << "kind " << kinds[i].kind;
    }
    // Kinds 7 and 9 hold nothing and change nothing.
    auto before = amounts();
    for (int other : {0, 7, 9}) {
        EXPECT_EQ(player::getVirtualItemCount(other), 0) << other;
        EXPECT_FALSE(player::compareVirtualItem(other, 1)) << other;
        player::modifyVirtualItem(other, 5);
    }
    EXPECT_EQ(amounts(), before);
}

// Every field of the base information lands in its own place; distinct values catch two fields swapped.
TEST_F(Model, TheBaseInformationFillsEachFieldFromItsOwnKey) {
    // The key names mislead: "money" fills the coins and "true_money" the money. Some values are
    // strings, as the reader has to take both forms.
    player::initVirtualAttr(json::parse(R"({
        "money": 1111, "true_money": 222, "energy": 33, "char_level": 12, "char_exp": 10, "vip_level": 4,
        "arena_point": 555, "detetion_pice": 666, "family_coin": 777, "icon_id": "105",
        "char_id": 90001, "char_name": "阿瑞斯", "guide_id": "0", "star_count": 3, "dungeon_stars": "17",
        "dungeon_list": [[0, 10105], [1, 20203]], "team_list": [101, "103"], "partner_list": ["104"]})"));
    EXPECT_EQ(player::getCoin(), 1111);
    EXPECT_EQ(player::getMoney(), 222);
    EXPECT_EQ(player::getStrength(), 33);
    EXPECT_EQ(player::getLevel(), 12);
    EXPECT_EQ(player::getExp(), 10);
    EXPECT_EQ(player::getVipLvl(), 4);
    EXPECT_EQ(player::getArenaCoin(), 555);
    EXPECT_EQ(player::getSkelvar(), 666);
    EXPECT_EQ(player::getFamilyCoin(), 777);
    EXPECT_EQ(player::getIconId(), 105);
    EXPECT_EQ(netmgr::getCurUserInfo().character_ID, 90001);
    EXPECT_EQ(netmgr::getCurUserInfo().character_Name, "阿瑞斯");
    EXPECT_EQ(dungeonMgr::getCurDungeonStarLevel(), 3);
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), 17);
    EXPECT_EQ(dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal), 10105);
    EXPECT_EQ(dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Hard), 20203);
    EXPECT_EQ(*player::getBattleIdListByType(g_Formation_Type_Normal), (std::vector<std::int64_t>{101, 103}));
    EXPECT_EQ(player::getEncourageIdListByType(g_Formation_Type_Normal), (std::vector<std::int64_t>{104}));
    // Experience 10 belongs to level 2, below the level 12 given. The level stays and no request
    // is made.
    EXPECT_EQ(sentCount("120001"), 0) << "experience below the level asks for no level-up";
}

TEST_F(Model, ProcessRepliesRemoveTheSpinnerFirstAndChangeNothingOnFailure) {
    // A system time of 0 counts as unknown, so the rename is refused before anything is sent.
    netmgr::setSystemTime(0);
    EXPECT_FALSE(player::requestResetName([](const std::string&) {}, "名字", 0)) << "no clock, no rename";
    EXPECT_EQ(sentCount("110008"), 0);
    netmgr::setSystemTime(5000);
    // The reply handler is what takes the waiting layer away, so it has to be passed on to
    // processResetName.
    EXPECT_TRUE(player::requestResetName([](const std::string& r) { player::processResetName(r); }, "名字", 0));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
    ASSERT_TRUE(answer("110008", {{"result", 0}}));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_EQ(player::getResetNameTime(), 5000);
    // The wait ends exactly 604800 after the rename: one less is refused, the full amount is
    // allowed.
    EXPECT_FALSE(player::canResetName(5000 + 604799));
    EXPECT_TRUE(player::canResetName(5000 + 604800));

    // A 103 keeps the spinner that its reconnect opens.
    player::requestAdjustTeam([](const std::string& r) { player::processAdjustTeam(r); }, 1, "101,103", "");
    EXPECT_EQ(lastBody("170002")["team_list"], "101,103");
    // An empty cheer list is sent as an empty string, not left out of the body.
    EXPECT_EQ(lastBody("170002")["partner_list"], "");
    ASSERT_TRUE(answer("170002", {{"result", 103}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));

    // The gift code's rewards reach the bag and the dialog; a non-JSON reply changes nothing.
    bagOf(json::array());
    EXPECT_FALSE(player::processGetCDKeyReward("not json"));
    EXPECT_TRUE(player::processGetCDKeyReward(R"({"result": 0, "data": {"item_list": [[1, 1001, 5]]}})"));
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001)->getItemBaseInfo().itemCount, 5);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
}

TEST_F(Model, TheGiftPackDialogListsTheCurrenciesFirstThenTheItemsInReplyOrder) {
    bagOf(json::array());
    // The reply names its items before its currencies; the dialog still starts with the currencies.
    ASSERT_TRUE(bagMgr::processUseGiftItemData(R"({"result": 0, "data": {
        "item_list": [[1, 1001, 3], [2, 101, 5]], "money_list": [[2, 500], [1, 20]]}})"));
    auto dialog =
        std::dynamic_pointer_cast<confirmItemDialog>(smgr::getUILayerByLayerId(g_common_ui_confirm_item_dialog));
    // The cast gives null if the layer is absent or of another type, so the test stops before
    // using it.
    ASSERT_TRUE(dialog);
    // Within each group the reply's order is kept: coins of kind 2 before money of kind 1, then
    // 1001 before 101.
    EXPECT_EQ(dialog->rewards(), (std::vector<RewardEntry>{{0, 2, 500}, {0, 1, 20}, {0, 1001, 3}, {0, 101, 5}}));
    // Showing the rewards is not all: the same reply also credits the currencies and fills the
    // bag.
    EXPECT_EQ(player::getCoin(), 500);
    EXPECT_EQ(player::getMoney(), 20);
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 101)->getItemBaseInfo().itemCount, 5);
}

TEST_F(Model, NewHeroesOfAReplyAreKeptAsASet) {
    own(hero(101));
    player::addNewFellowList(json::parse(R"([[101, 1, 0, 1, 0, [], []], [102, 1, 0, 1, 0, [], []],
                                            [103, 1, 0, 1, 0, [], []]])"));
    EXPECT_TRUE(player::getIsAddNewFellow());
    // 101 was owned beforehand, so it is not counted as new although the reply lists it.
    EXPECT_EQ(player::getAddedFellowIds(), (std::set<std::int64_t>{102, 103}));
    // The reply carries a single hero row here, not a list of rows. Its handling starts the set
    // afresh, so 102 and 103 are gone as well.
    EXPECT_TRUE(player::processAddNewFellow(R"({"result": 0, "data": [101, 1, 0, 1, 0, [], []]})"));
    EXPECT_FALSE(player::getIsAddNewFellow()) << "already owned: soul stones instead";
    EXPECT_TRUE(player::getAddedFellowIds().empty());
}

TEST_F(Model, DevelopmentRequestBodies) {
    // The third argument is the money and the fourth the number of levels; the body below pins
    // both, since swapping them would still compile.
    player::requestFellowSkillLevelUp(101, 2, 370, 3, [](const nlohmann::json&) {});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_EQ(testsupport::ownKeys(lastBody("120006")), (json{{"session", "sess"},
                                                              {"character_id", 10001},
                                                              {"career_id", 101},
                                                              {"skill_id", 2},
                                                              {"level_count", 3},
                                                              {"money", 370}}));
    // The request has to be answered before the next one can leave the queue.
    ASSERT_TRUE(answer("120006", {{"result", 0}}));
    // The empty callback leaves the spinner up, so it is removed by hand. Otherwise the next check
    // would find the old one and pass for nothing.
    smgr::removeWaitingLayer();
    player::requestFellowLevelUp(101, 4, 1001, 2, [](const nlohmann::json&) {});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting)) << "the level-up batch waits under the spinner";
    ASSERT_TRUE(answer("120003", {{"result", 0}}));
    player::requestFellowAutoEnhance(101, [](const nlohmann::json&) {});
    EXPECT_EQ(testsupport::ownKeys(lastBody("120008")),
              (json{{"session", "sess"}, {"character_id", 10001}, {"career_id", 101}}));

    // Skill records are found by position, whatever their order in the list.
    auto h = hero(101);
    // Rows are position and level, listed here with position 2 first.
    h->initSkillList({{2, 4}, {1, 7}});
    EXPECT_EQ(h->getSkillDataByPos(1)->level, 7);
    EXPECT_TRUE(h->checkSkillIsUnlock(tables::Cell("10001")));
    // Skill ids compare as cells of a given type: the text "10001" matches and the integer 10001
    // does not.
    EXPECT_FALSE(h->checkSkillIsUnlock(tables::Cell(10001)));
    // Position 9 has no skill of its own, so the record is added with the integer id 0.
    h->addSkill(9, 1);
    EXPECT_EQ(h->skillList.back().id, tables::Cell(0));
    h->setEvoLevel(5, true);  // grade 5 unlocks position 3
    EXPECT_TRUE(h->checkSkillIsUnlock(tables::Cell("10003")));
    // Passing the unlocking grade again must not add position 3 twice.
    h->setEvoLevel(6, true);
    EXPECT_EQ(std::count_if(h->skillList.begin(), h->skillList.end(), [](auto& s) { return s.pos == 3; }), 1);
}

// A reward row may take items away; one that empties a held entry removes it, so the bag holds no
// entry of count 0 that the readiness checks would read as held.
TEST_F(Model, ANegativeRewardThatEmptiesAnEntryRemovesIt) {
    player::setLevel(6);
    own(hero(102, 1, 1), true);
    bagOf(json::parse(R"([[1, 1001, 2], [2, 1002, 3]])"));
    // 1001 goes from 2 to 1 and stays, while 1002 goes from 3 to 0 and is removed.
    bagMgr::addItemToBag(g_Bag_All, json::parse("[[1, 1001, -1], [2, 1002, -3]]"));
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001)->getItemBaseInfo().itemCount, 1);
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1002), nullptr);
    EXPECT_EQ(bagMgr::getBagByType(g_Bag_All)->getItemIDListLen(), 1u);
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_Consume), 1);
    // Hero 102 is at level 1 under account level 6, so the remaining item can be used.
    EXPECT_EQ(dots[g_ROLE_TAG], 1) << "one experience item is left";

    // Takes 5 where 1 is held. Falling below zero removes the entry just like reaching zero, and
    // the dot is worked out again without a call from the test.
    bagMgr::addItemToBag(g_Bag_All, json::parse("[[1, 1001, -5]]"));
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001), nullptr);
    EXPECT_EQ(bagMgr::getItemCountByBagType(g_Bag_Consume), 0);
    EXPECT_EQ(dots[g_ROLE_TAG], 0) << "no experience item left to level up with";
}

// The hero dots of a login come from both lists, whichever arrives first: the bag's soul stones of
// a hero the hero list then shows owned light nothing, and the hero and formation dots are computed.
TEST_F(Model, TheLoginListsComputeTheHeroDotsOnceBothHaveArrived) {
    // 200 stones of 111 would be plenty to summon it, so the library dot would light if ownership
    // were not yet known.
    const auto bag = json::parse(R"([[1, 111, 200], [2, 1001, 1]])");
    const auto heroes =
        serverRows::fellowRows(json::parse(R"([[102, 1, 0, 1, 0, [], []], [111, 1, 0, 1, 0, [], []]])"), "test");
    for (bool bagFirst : {true, false}) {
        SCOPED_TRACE(bagFirst ? "bag first" : "hero list first");
        // Both models and the recorded dots are reset, since the second round would otherwise
        // start with a list already loaded and prove nothing about the order.
        player::release();
        bagMgr::reload();
        dots.clear();
        player::countMinAndMaxCareerId();
        // Level 6 and the team have to be in place before the lists arrive, because seats and
        // battle heroes are worked out from them.
        player::initVirtualAttr(json{{"char_level", 6}, {"team_list", {102}}});  // three seats, one taken
        if (bagFirst) {
            bagOf(bag);
            // count() is used because dots[...] would read 0 and also create the entry.
            EXPECT_EQ(dots.count(g_FORMATION_TAG), 0u) << "nothing is worked out from the bag alone";
            player::initFellowData(heroes);
        } else {
            player::initFellowData(heroes);
            EXPECT_EQ(dots.count(g_FORMATION_TAG), 0u) << "nor from the hero list alone";
            bagOf(bag);
        }
        EXPECT_EQ(dots[g_LIBRARY_TAG], 0) << "the stones belong to a hero already owned";
        EXPECT_EQ(dots[g_ROLE_TAG], 1) << "an experience item and a battle hero below the account level";
        // 102 fills one of the three seats and 111 rests, so a place can be filled.
        EXPECT_EQ(dots[g_FORMATION_TAG], 1) << "a free seat and a hero resting";
    }
}

}  // namespace
