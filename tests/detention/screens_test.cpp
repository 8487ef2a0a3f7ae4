// The detention house's screens: the rooms of the map and what a tap on them does, chests, resets and
// the unlock of a room won; the room preview's preparation of a fight and its enemy; the rules pop-up.
#include <gtest/gtest.h>

#include <functional>

#include "detention/fixture.h"
#include "game/define/GlobalDefine.h"
#include "game/define/dungeonDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/ui/DetentionHouse/DetentionEnemy.h"
#include "game/ui/DetentionHouse/DetentionHouse.h"
#include "game/ui/DetentionHouse/DetentionHouseView.h"
#include "game/ui/DetentionHouse/DetentionRule.h"
#include "game/ui/GameMain/TopMenu.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"

namespace {

using detentionView::Tap;
using nlohmann::json;

// A record of floor 1 without used heroes, since the tap rules depend only on the rooms won and
// the chests opened.
DetentionFloorRecord floorOf(int room, int reward) { return DetentionFloorRecord{1, room, reward, {}}; }

// The rooms come floor by floor, seven each, so index 13 is room 7 of floor 2. The tag carries
// both numbers: 300 plus the room on floor 1, 200 plus the room on floor 2. roomOfTag turns it
// back, 305 into floor 1, room 5.
TEST(DetentionView, RoomsComeFromTheRewardTableWithTheirPlacesAndTags) {
    auto rooms = detentionView::rooms();
    ASSERT_EQ(rooms.size(), 14u);
    EXPECT_EQ(rooms[0].floor, 1);
    EXPECT_EQ(rooms[0].tag, 301);
    EXPECT_EQ(rooms[0].position, (host::Vec2{250, 150}));
    EXPECT_EQ(rooms[13].floor, 2);
    EXPECT_EQ(rooms[13].room, 7);
    EXPECT_EQ(rooms[13].tag, 207);
    EXPECT_EQ(rooms[13].position, (host::Vec2{1390, 450}));
    EXPECT_EQ(detentionView::roomOfTag(305), std::make_pair(1, 5));
    EXPECT_EQ(detentionView::roomOfTag(203), std::make_pair(2, 3));
    // Seven rooms a floor: one more page of background, a map 980 wide.
    EXPECT_EQ(detentionView::extraPages(rooms), 1);
    EXPECT_EQ(detentionView::mapWidth(rooms), 980);
    // A page of background holds five rooms of the larger floor; floor 1 has two rooms here.
    for (auto [most, extra] : std::initializer_list<std::pair<int, int>>{{0, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}}) {
        SCOPED_TRACE(testing::Message() << most << " rooms");
        std::vector<detentionView::Room> laid;
        // Floor 1 never gets more than two rooms, so a result taken from the first floor or from
        // the total would be wrong: with five on floor 2 there are seven rooms in all, yet no
        // additional page is needed.
        for (int r = 1; r <= 2 && r <= most; ++r) laid.push_back({1, r, {}, 300 + r});
        for (int r = 1; r <= most; ++r) laid.push_back({2, r, {}, 200 + r});
        // The pages follow the larger floor in steps of five: five rooms fit the first page, the
        // sixth needs one more, the eleventh a second.
        EXPECT_EQ(detentionView::extraPages(laid), extra);
        // Each room of the larger floor takes 140 of width, which makes the 980 above out of seven
        // rooms.
        EXPECT_EQ(detentionView::mapWidth(laid), most * 140);
    }
    struct Drag {
        float x, dx;
        std::optional<float> to;
    };
    // With a screen of 1136 and a map of 980 the position may run from 1136 - 980 = 156 up to 568,
    // both included. From 568 a move of -412 lands on 156 and is allowed; -413 would give 155 and
    // is dropped as a whole, not shortened to the bound.
    for (auto d : {Drag{568, -400, 168}, Drag{568, -412, 156}, Drag{568, -413, std::nullopt}, Drag{500, 68, 568},
                   Drag{500, 69, std::nullopt}}) {
        SCOPED_TRACE(d.dx);
        EXPECT_EQ(detentionView::dragTo(d.x, d.dx, 1136, 980), d.to);
    }
}

// The first number of a case is the rooms won, the second the chests opened, the third the room
// tapped. Only the room right after the last one won can be previewed, and only when the two
// counts are equal.
TEST(DetentionView, ATapOnARoomDependsOnTheRoomsClearedAndTheChestsOpened) {
    struct Case {
        int roomId, rewardId, room;
        Tap tap;
        bool chest;
    };
    // With two rooms won and one chest opened, room 2 gives its chest, room 3 asks for that chest
    // first and room 1 does nothing. Once both chests are open, room 3 gives the preview and room
    // 5 is still too far ahead.
    const Case cases[] = {
        {0, 0, 1, Tap::Preview, false},                                             // the first room of a fresh floor
        {0, 0, 2, Tap::ClearEarlierFirst, false}, {2, 1, 2, Tap::OpenChest, true},  // the chest of the room just won
        {2, 1, 3, Tap::OpenChestFirst, false},                                      // the room after a waiting chest
        {2, 1, 1, Tap::Nothing, false},                                             // beaten, chest open
        {2, 2, 3, Tap::Preview, false},           {2, 2, 2, Tap::Nothing, false},  {2, 2, 1, Tap::Nothing, false},
        {2, 2, 5, Tap::ClearEarlierFirst, false}, {7, 7, 7, Tap::Nothing, false},  // the floor is done
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roomId << "/" << c.rewardId << " room " << c.room);
        EXPECT_EQ(detentionView::tapRoom(floorOf(c.roomId, c.rewardId), c.room), c.tap);
        EXPECT_EQ(detentionView::chestWaits(floorOf(c.roomId, c.rewardId), c.room), c.chest);
    }
    EXPECT_EQ(detentionView::leftTimesText(0), "剩余次数 0");
    // A negative rest is shown as it is, in line with getLeftClearTimes, which does not stop at
    // zero either.
    EXPECT_EQ(detentionView::leftTimesText(-1), "剩余次数 -1");
}

// Entries are separated by a star, and the id from its count by a bar. "x|3" has no numeric id and
// "7" has no count, so both are dropped without harming their neighbours. The count stays text
// because it may be "?".
TEST(DetentionView, RewardEntriesKeepTheirCountTextAndDropWhatIsNoEntry) {
    auto entries = detentionView::rewardEntries("6|100*2|?*x|3*7");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].itemId, 6);
    EXPECT_EQ(entries[0].count, "100");
    EXPECT_EQ(entries[1].itemId, 2);
    EXPECT_EQ(entries[1].count, "?");
    EXPECT_TRUE(detentionView::rewardEntries("").empty());
}

// Adds the top bar to the detention fixture and answers everything it sends, so that a test starts
// with no request open. The helpers below open the house, build its reply and read its figures and
// label.
class DetentionScreens : public DetentionTest {
protected:
    void SetUp() override {
        DetentionTest::SetUp();
        smgr::openScreen(g_common_ui_topmenu);
        h.step();
        // The top bar's chain of requests runs out first, so the house's requests go at once.
        for (int i = 0; i < 20; ++i) {
            pumpAll();
            // At most one request is answered per round, because an answer may bring out the next
            // one. The twenty rounds put an end to the loop even if the chain kept going.
            if (answered < net.sent.size()) net.reply(answered++, R"({"result":0})");
        }
    }
    std::shared_ptr<detentionHouseLayer> openHouse() {
        smgr::openScreen(g_common_ui_detention);
        h.step();
        return layer<detentionHouseLayer>(g_common_ui_detention);
    }
    // An information reply of a fresh run with that many resets used.
    static json freshHouse(int times) {
        return {
            {"result", 0},
            {"data",
             {{"times", times}, {"dead_list", json::array()}, {"floor_list", json::parse("[[1,0,0,[]],[2,0,0,[]]]")}}}};
    }
    // A living enemy is an animated skeleton and a beaten one is some other node, so the type
    // tells them apart. A null figure counts as not alive.
    static bool isLive(const host::NodePtr& figure) {
        return std::dynamic_pointer_cast<host::SkeletonAnimation>(figure) != nullptr;
    }
    // The number of resets is read from the label on the screen, not from the manager, so a label
    // that was not refreshed is noticed.
    static std::string label(const std::shared_ptr<detentionHouseLayer>& house) {
        return testsupport::Harness::textOf(
            host::ui::seekWidgetByTag(house.get(), detentionHouseLayer::kLeftTimesTag).get());
    }
};

// Floor 1 has two rooms won and one chest opened, which leaves the chest of room 2 waiting. The
// taps then follow the player's way: refused twice, chest opened, next room previewed.
TEST_F(DetentionScreens, TheMapDrawsEachFloorsRoomsBeatenOrAliveWithTheWaitingChest) {
    // Floor 1: rooms 1 and 2 won, the chest of room 2 waits; floor 2 untouched.
    info(json::parse("[[2, 0, 0, []], [1, 2, 1, [101]]]"));
    auto house = openHouse();
    ASSERT_TRUE(house);
    EXPECT_EQ(sentCount("260001"), 0) << "drawn from the cache";
    EXPECT_EQ(label(house), "剩余次数 1");
    EXPECT_FALSE(topMenu::getRoleDataShow()) << "the currency plates hide";
    // The figures lie floor by floor whatever the order in the reply: floor 1 takes 0 to 6 and
    // floor 2 starts at 7, although floor 2 was sent first.
    ASSERT_EQ(house->figures().size(), 14u);
    EXPECT_FALSE(isLive(house->figures()[0]));
    EXPECT_FALSE(isLive(house->figures()[1]));
    EXPECT_TRUE(isLive(house->figures()[2]));
    EXPECT_TRUE(isLive(house->figures()[7])) << "floor 2's first room";
    ASSERT_TRUE(house->roomWidget(1, 2));
    // The chest is a child of the room's widget under tag 501, so its presence there shows whether
    // it is drawn.
    EXPECT_TRUE(house->roomWidget(1, 2)->getChildByTag(501)) << "the chest of room 2";
    EXPECT_FALSE(house->roomWidget(1, 1)->getChildByTag(501));
    EXPECT_TRUE(house->map()->getChildByTag(detentionHouseLayer::kMapTag + 1)) << "the second page";

    // Taps: two rooms ahead, the room after the chest, then the chest itself.
    ASSERT_TRUE(h.tap(house->roomWidget(1, 4)));
    EXPECT_TRUE(toastShows("请先通过前面的关卡"));
    // Room 3 is the next to fight, but the chest of room 2 comes first.
    ASSERT_TRUE(h.tap(house->roomWidget(1, 3)));
    EXPECT_TRUE(toastShows("请先打开宝箱"));
    bagOf(json::array());
    ASSERT_TRUE(h.tap(house->roomWidget(1, 2)));
    EXPECT_EQ(lastBody("260004")["room_id"], 2);
    ASSERT_TRUE(answer("260004", json::parse(R"({"result":0,"data":{"money_list":[[6,125]],"item_list":[]}})")));
    // The screen itself counts the opened chest after the accepted reply, 1 becoming 2, and this
    // is what frees room 3 below.
    EXPECT_EQ(detentionHouseMgr::getFloorListById(1)->rewardId, 2);
    EXPECT_FALSE(house->roomWidget(1, 2)->getChildByTag(501));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
    // The reward dialog is taken away before the test goes back to tapping the map.
    smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);

    // Now the next room opens its preview.
    ASSERT_TRUE(h.tap(house->roomWidget(1, 3)));
    h.step();
    auto preview = layer<detentionEnemyLayer>(g_common_ui_detention_enemy);
    ASSERT_TRUE(preview);
    EXPECT_EQ(std::make_pair(preview->floor(), preview->room()), std::make_pair(1, 3));

    // Leaving sets the normal formation back and shows the plates.
    smgr::closeAllUILayer();
    h.step();
    // The preview had switched to the formation of its floor. Other battles would start with the
    // detention team if the type were not set back.
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Normal);
    EXPECT_TRUE(topMenu::getRoleDataShow());
}

// Room 1 of floor 1 is won and its chest waits. The reply has no row for floor 2, and that floor
// must be left out, not drawn as untouched.
TEST_F(DetentionScreens, ARefusedChestStaysAndAFloorTheReplyLacksHasNoRooms) {
    info(json::parse("[[1, 1, 0, []]]"));
    auto house = openHouse();
    EXPECT_EQ(house->figures().size(), 7u) << "floor 2 is not drawn";
    EXPECT_FALSE(house->roomWidget(2, 1));
    ASSERT_TRUE(h.tap(house->roomWidget(1, 1)));
    ASSERT_TRUE(answer("260004", json{{"result", 402}}));
    // A refused request must not be counted as an opened chest; otherwise the chest would vanish
    // here while the player got nothing.
    EXPECT_EQ(detentionHouseMgr::getFloorListById(1)->rewardId, 0);
    EXPECT_TRUE(house->roomWidget(1, 1)->getChildByTag(501));
}

// The fixture starts without information, so opening the house sends 260001. The refusal stores
// nothing, and for that reason the second opening asks again instead of drawing an empty map from
// the cache.
TEST_F(DetentionScreens, TheFirstOpeningAsksForTheHouseAndARefusalLeavesTheButtonsForTheNextOpening) {
    auto house = openHouse();
    ASSERT_TRUE(answer("260001", json{{"result", 401}}));
    EXPECT_TRUE(house->figures().empty());
    // Without any information no reset counts as used, so VIP 0 has its one reset left.
    EXPECT_EQ(label(house), "剩余次数 1");
    smgr::closeAllUILayer();
    h.step();
    house = openHouse();
    ASSERT_TRUE(answer("260001", freshHouse(1)));
    EXPECT_EQ(house->figures().size(), 14u);
    EXPECT_EQ(label(house), "剩余次数 0");
}

// One reset is used at VIP 0, so 1 - 1 = 0 are left and the button leads to the pop-up without
// sending anything. VIP 10 then makes it 2 - 1 = 1, and the same button sends the request.
TEST_F(DetentionScreens, ResetAsksTheShortagePopUpWithoutResetsLeftAndAsksAgainWhenTheNewMapFails) {
    info(json::parse("[[1, 3, 3, [101]], [2, 1, 1, [102]]]"), 1);
    auto house = openHouse();
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(house.get(), detentionHouseLayer::kResetTag)));
    h.step();
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_consume_guide));
    EXPECT_EQ(sentCount("260005"), 0);
    smgr::removeLayerByTag(g_common_ui_consume_guide);

    player::setVipLvl(10);  // two resets a day
    setCookie(1, "101");
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(house.get(), detentionHouseLayer::kResetTag)));
    // The accepted reset drops the cached information and makes the screen ask for the new map,
    // which is the 260001 answered below.
    ASSERT_TRUE(answer("260005", json{{"result", 0}}));
    EXPECT_EQ(cookie(1), "") << "cleared with the accepted reset";
    // The new map is refused: the old rooms go, and it is asked for again a second later.
    ASSERT_TRUE(answer("260001", json{{"result", 401}}));
    EXPECT_TRUE(house->figures().empty());
    EXPECT_EQ(sentCount("260001"), 1);
    // The new attempt comes after one second, so 1.1 seconds are enough for one more request and
    // too short for another.
    h.stepSeconds(1.1f);
    EXPECT_EQ(sentCount("260001"), 2);
    ASSERT_TRUE(answer("260001", freshHouse(1)));
    EXPECT_EQ(house->figures().size(), 14u);
    EXPECT_TRUE(isLive(house->figures()[0]));
    EXPECT_TRUE(toastShows("重置成功"));
    // The new map reports one reset used, and at VIP 10 that leaves one.
    EXPECT_EQ(label(house), "剩余次数 1");

    // A refused reset changes nothing.
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(house.get(), detentionHouseLayer::kResetTag)));
    ASSERT_TRUE(answer("260005", json{{"result", 222}}));
    // The count stays at 2: a refused reset does not fetch the map again, and the information
    // already held remains valid.
    EXPECT_EQ(sentCount("260001"), 2);
    EXPECT_TRUE(detentionHouseMgr::isGetDetentionInfo());
}

// The win makes the counts 2 rooms and 1 chest, so by the record alone the chest of room 2 could
// be opened at once. The busy flag is what holds it back until the enemy is gone and the chest is
// drawn.
TEST_F(DetentionScreens, TheUnlockOfARoomWonBlowsUpItsEnemyAndPutsItsChestThereTheChestWaitsMeanwhile) {
    info(json::parse("[[1, 1, 1, []], [2, 0, 0, []]]"));
    auto house = openHouse();
    // The fight of room 2 was won: the manager counts it, then the victory screen raises the unlock.
    detentionHouseMgr::setCurRoomInfo(1, 2);
    // The win is counted before the event is sent, the order in which it happens in play. The
    // unlock then finds room 2 already won.
    detentionHouseMgr::fightResultProcess({}, {}, true);
    eventmgr::dispatchEvent(g_Event_Detention_Unlock, 0, 1, 2);
    EXPECT_TRUE(house->busy());
    EXPECT_TRUE(isLive(house->figures()[1])) << "the enemy still stands while it blows up";
    // The widget still takes the tap, which is why this is asserted; it is the handler that sends
    // nothing while the screen is busy.
    ASSERT_TRUE(h.tap(house->roomWidget(1, 2)));
    EXPECT_EQ(sentCount("260004"), 0) << "no chest while the unlock plays";
    // Three seconds are longer than the whole unlock, so the state after it can be checked.
    h.stepSeconds(3);
    EXPECT_FALSE(house->busy());
    EXPECT_FALSE(isLive(house->figures()[1]));
    EXPECT_TRUE(house->roomWidget(1, 2)->getChildByTag(501));
    // The same tap as before now sends the request, which shows that the busy state was the only
    // obstacle.
    ASSERT_TRUE(h.tap(house->roomWidget(1, 2)));
    EXPECT_EQ(sentCount("260004"), 1);
}

// The finger moves from 720 to 520, and the map follows by the same -200.
TEST_F(DetentionScreens, DraggingMovesTheMapWithinItsRange) {
    info(json::parse("[[1, 0, 0, []], [2, 0, 0, []]]"));
    auto house = openHouse();
    float start = house->map()->getPositionX();
    h.drag({720, 370}, {520, 370});
    EXPECT_FLOAT_EQ(house->map()->getPositionX(), start - 200);
    h.drag({520, 370}, {1120, 370}, 1);  // beyond the right bound: dropped
    // The map stays where the first drag left it. Had the second move been cut to the bound, the
    // map would have moved to that bound.
    EXPECT_FLOAT_EQ(house->map()->getPositionX(), start - 200);
}

// Opening the preview does the whole preparation before any answer arrives: room, formation,
// battle list and dungeon type. The team screen reached by the challenge button relies on these.
TEST_F(DetentionScreens, ThePreviewPreparesTheFightAndShowsTheWholeEnemyTeamItsValueAndTheChest) {
    for (std::int64_t id : {101, 102, 103}) own(hero(id));
    info(json::parse("[[1, 2, 2, [101, 102]], [2, 0, 0, []]]"));
    // Hero 999 is not owned and is dropped, while 102 stays before 101: the order in the cookie is
    // the order in the team.
    setCookie(1, "102,999,101");
    smgr::openScreen(g_common_ui_detention_enemy, 1, 3);
    h.step();
    EXPECT_EQ(detentionHouseMgr::getCurRoomInfo(), std::make_pair(1, 3));
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_DetentionF1);
    EXPECT_EQ(*player::getBattleIdListByType(g_Formation_Type_DetentionF1), (IdList{102, 101}));
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Detention);
    auto body = lastBody("260002");
    EXPECT_EQ(body["floor"], 1);
    EXPECT_EQ(body["room_id"], 3);
    // One of the two 60025 robots is dead. The battle would leave it out, but the preview counts
    // all three members.
    ASSERT_TRUE(answer("260002", json::parse(R"({"result":0,"data":{"is_robot":1,"fight_values":56789,
        "monster_list":[60025,60025,61025],"dead_list":[60025],"partner_list":[],"career_list":[]}})")));
    auto preview = layer<detentionEnemyLayer>(g_common_ui_detention_enemy);
    ASSERT_TRUE(preview);
    auto* team = preview->panel(detentionEnemyLayer::kTeamPanelTag);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->getChildrenCount(), 3u) << "the fallen robot shows too";
    auto* cap = preview->panel(detentionEnemyLayer::kFightCapPanelTag);
    EXPECT_EQ(testsupport::Harness::textOf(cap->getChildByTag(detentionEnemyLayer::kFightCapTag).get()), "56789");
    auto* rewards = preview->panel(detentionEnemyLayer::kRewardPanelTag);
    ASSERT_EQ(rewards->getChildrenCount(), 2u) << "room 3: currency 6 and money";
    auto second = rewards->getChildByTag(detentionEnemyLayer::kTileBase + 2);
    ASSERT_TRUE(second);
    // The count goes to the tile as text, so a "?" from the reward table appears unchanged.
    EXPECT_EQ(testsupport::Harness::textOf(second->getChildByTag(detentionEnemyLayer::kCountTag).get()), "?");

    // The challenge leaves for the team configuration.
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(preview.get(), detentionEnemyLayer::kChallengeTag)));
    h.step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_detention_enemy));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_team_config));
}

// Floor 2 has no row in the reply. The list in memory holds 101 and the cookie 102, so the hero
// found afterwards tells which of the two was used.
TEST_F(DetentionScreens, APreviewOfAFloorWithoutARecordLeavesItsListAndARefusedEnemyLeavesThePanelsEmpty) {
    for (std::int64_t id : {101, 102}) own(hero(id));
    info(json::parse("[[1, 0, 0, []]]"));
    player::initDetentionBattleIdList(2, {101});
    setCookie(2, "102");
    smgr::openScreen(g_common_ui_detention_enemy, 2, 1);
    h.step();
    EXPECT_EQ(*player::getBattleIdListByType(g_Formation_Type_DetentionF2), (IdList{101})) << "the cookie is not read";
    // The enemy is asked for even though the floor has no record. After the refusal the team panel
    // exists but has no children.
    ASSERT_TRUE(answer("260002", json{{"result", 401}}));
    auto preview = layer<detentionEnemyLayer>(g_common_ui_detention_enemy);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->panel(detentionEnemyLayer::kTeamPanelTag)->getChildrenCount(), 0u);
    // A tap beside the button reaches nothing below and does nothing.
    h.tapAt({20, 20});
    // The preview does not close on a tap outside its button, unlike the rules pop-up in the next
    // test.
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_detention_enemy));
}

// The pop-up is opened above the house, so the test can check that closing it brings back the top
// buttons and leaves the house open beneath.
TEST_F(DetentionScreens, TheRulesShowInTheirScrollHideTheTopButtonsAndATapOutsideCloses) {
    info(json::parse("[[1, 0, 0, []], [2, 0, 0, []]]"));
    smgr::openScreen(g_common_ui_detention);
    h.step();
    smgr::openScreen(g_common_ui_detention_rule);
    h.step();
    EXPECT_FALSE(topMenu::getBtnShowState());
    auto scroll = h.findWidget(detentionRuleLayer::kScrollTag);
    ASSERT_TRUE(scroll);
    // The four rules and the blank paragraphs between them, one label each.
    std::vector<std::string> paragraphs;
    // A std::function is needed because the lambda calls itself. It visits a node before its
    // children, so the texts come out in the order in which the labels were added; nodes without
    // text are passed over.
    std::function<void(const host::Node&)> walk = [&](const host::Node& n) {
        for (const auto& c : n.getChildren()) {
            if (auto text = testsupport::Harness::textOf(c.get()); !text.empty()) paragraphs.push_back(text);
            walk(*c);
        }
    };
    walk(*scroll);
    // Four rules and three blanks between them make seven, so the rules sit at 0, 2, 4 and 6. The
    // blank labels must hold some text, such as a space, or the walk would skip them and find only
    // four.
    ASSERT_EQ(paragraphs.size(), 7u);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // paragraph begins with this text.
    EXPECT_EQ(paragraphs[0].rfind("1、战斗过程中", 0), 0u);
    EXPECT_EQ(paragraphs[6].rfind("4、玩家每战胜", 0), 0u);
    h.tapAt({20, 20});
    h.step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_detention_rule));
    EXPECT_TRUE(topMenu::getBtnShowState());
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_detention));
}

}  // namespace
