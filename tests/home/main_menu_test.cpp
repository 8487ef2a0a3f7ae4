// The main menu: its buttons and their unlocks, the placement of DB_MainMenu's entries, the fold, the
// dots, the first-recharge button, the head group and the tutorial hook.
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/funcIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/shopManager.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/MainMenuView.h"
#include "game/ui/TipsDot.h"
#include "home/fixture.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/Widget.h"

namespace {

using mainMenuView::Button;
using mainMenuView::Group;
using mainMenuView::Move;

// onRelease answers from the tag alone, without a layer, so the whole button table can be checked
// as plain data. Whether the function is unlocked is left to the code that acts on the answer.
TEST(MainMenuRules, EveryButtonSoundsThenChecksItsFunctionThenActs) {
    // funcId 0 marks a button that names no function, layerId 0 one that opens no screen, and an
    // empty arg one that passes nothing on.
    struct Case {
        int tag;
        const char* sound;
        int funcId;
        Button::What what;
        int layerId;
        std::optional<int> arg;
    };
    // The VIP and recharge buttons open the same layer and differ only in the argument, 52 against
    // 53, so a swap would show in that column alone.
    const Case cases[] = {
        {g_HEAD_TAG, "ui_click.mp3", 0, Button::Open, g_common_ui_characterInfo, {}},
        {g_VIP_TAG, "ui_open.mp3", 0, Button::Open, g_common_ui_recharge, 52},
        {g_RECHARGE_TAG, "ui_open.mp3", 0, Button::Open, g_common_ui_recharge, 53},
        {g_CHECKIN_TAG, "ui_open.mp3", 0, Button::Open, g_common_ui_checkin, {}},
        {g_EMAIL_TAG, "ui_open.mp3", 0, Button::Open, g_common_ui_mailBox, {}},
        {g_FIRST_RECHARGE_TAG, "ui_open.mp3", 0, Button::Open, g_common_ui_firstRecharge, {}},
        {g_MISSION_TOP_TAG, "ui_open.mp3", g_Func_Task_Id, Button::Open, g_common_ui_task, {}},
        {g_MALL_TAG, "ui_open.mp3", 0, Button::OpenShop, g_common_ui_shop, {}},
        {g_RIGHT_BOTTOM_TAG, "ui_click.mp3", 0, Button::Fold, 0, {}},
        {g_ROLE_TAG, "ui_open.mp3", g_Func_Role_Id, Button::Open, g_common_ui_fellow, {}},
        {g_EQUIPMENT_TAG, "ui_open.mp3", g_Func_Equipment_Id, Button::Open, g_common_ui_equip, {}},
        {g_BAG_TAG, "ui_open.mp3", 0, Button::Open, g_common_ui_bag, {}},
        {g_LIBRARY_TAG, "ui_open.mp3", g_Func_Library_Id, Button::Open, g_common_ui_fellowAtlas, {}},
        {g_FRIEND_TAG, "ui_open.mp3", g_Func_Friend_Id, Button::Open, g_common_ui_friend, {}},
        {g_STAR_TAG, "ui_open.mp3", g_Func_Star_Id, Button::Open, g_common_ui_starMark, {}},
        {g_FORMATION_TAG, "ui_open.mp3", 0, Button::OpenTeam, g_common_ui_team_config, {}},
        {g_CHAT_TAG, "ui_click.mp3", 0, Button::Toast, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto b = mainMenuView::onRelease(c.tag);
        // The lines below dereference the result, so a missing button has to end the test here.
        ASSERT_TRUE(b);
        // STREQ compares the characters. EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(b->sound, c.sound);
        EXPECT_EQ(b->funcId, c.funcId);
        EXPECT_EQ(b->what, c.what);
        EXPECT_EQ(b->layerId, c.layerId);
        EXPECT_EQ(b->arg, c.arg);
    }
    EXPECT_FALSE(mainMenuView::onRelease(g_NAME_TAG)) << "the name plate takes no touches";
}

// Runs the real table through the placement on an 1136 by 640 screen, so an edit to the shipped
// records can break these numbers as easily as an edit to the code.
TEST(MainMenuRules, TheShippedListStandsByItsPlacementRules) {
    DB_MainMenu::load();
    std::vector<const tables::MenuRecord*> entries;
    // entries holds bare pointers, and keep owns the records behind them until the placement has
    // been checked.
    std::vector<std::shared_ptr<const tables::MenuRecord>> keep;
    // Record indexes start at 1 and run up to and including the length.
    for (std::size_t i = 1; i <= DB_MainMenu::getMainMenuDataLength(); ++i) {
        keep.push_back(DB_MainMenu::getMainMenuDataWithIdx(std::int64_t(i)));
        entries.push_back(keep.back().get());
    }
    // Every entry 84 square: the bases at their corners, the row to the left of the toggle a whole
    // button plus its offset apart, 507 above it, 401 under 400.
    auto placed = mainMenuView::placeMainList(entries, {1136, 640}, [](int) { return host::Size{84, 84}; });
    // operator[] gives a default position for a tag that was not placed, so a missing entry shows
    // up as a failed comparison below.
    std::map<int, host::Vec2> at;
    for (auto& p : placed) at[p.tag] = p.at;
    EXPECT_EQ(at[400], (host::Vec2{1086, 590}));
    // 94 is the button's 84 plus a gap of 10, which puts 401 at y 496.
    EXPECT_EQ(at[401], (host::Vec2{1086, 590 - 94}));
    EXPECT_EQ(at[500], (host::Vec2{1086, 50}));
    // Places in the row are counted from the toggle: 104 is 84 plus an offset of 20, so 501 stands
    // at x 982 and 503, three places out, at 1086 - 312 = 774. 506 has an offset of 22, hence 6 *
    // 106 = 636 and x 450.
    EXPECT_EQ(at[501], (host::Vec2{1086 - 104, 60}));
    EXPECT_EQ(at[503], (host::Vec2{1086 - 3 * 104, 50}));
    EXPECT_EQ(at[506], (host::Vec2{1086 - 6 * 106, 46}));
    EXPECT_EQ(at[507], (host::Vec2{1086, 50 + 106}));
    // A marker rests 20 outside the screen edge: below it for the row, at y -20, and to the right
    // for 507, at 1136 + 20 = 1156 and turned by 90 degrees. The fold's shift of 25 then brings it
    // 5 inside.
    EXPECT_EQ(mainMenuView::markerFor(503, at[503], {1136, 640}).at, (host::Vec2{at[503].x, -20}));
    auto m507 = mainMenuView::markerFor(507, at[507], {1136, 640});
    EXPECT_EQ(m507.at, (host::Vec2{1156, at[507].y}));
    EXPECT_EQ(m507.rotation, 90);
}

// Each move is relative, and folding uses the exact opposite of the unfolding offset. Were the two
// to differ, the buttons would drift a little with each round.
TEST(MainMenuRules, TheFoldMovesTable) {
    struct Case {
        Group group;
        int k;
        bool unfolding;
        Move move;
    };
    // The delay grows by 0.05 for each place k after the first, so the third button waits 0.1.
    // Markers run against the buttons: they leave as the buttons come in, and when folding they
    // wait a further 0.15, which makes 0.2 for k = 2.
    const Case cases[] = {
        {Group::Row, 1, true, {0, {0, 150}, Move::ElasticOut}},
        {Group::Row, 3, true, {0.1f, {0, 150}, Move::ElasticOut}},
        {Group::Row, 3, false, {0.1f, {0, -150}, Move::In}},
        {Group::Formation, 1, true, {0, {-150, 0}, Move::ElasticOut}},
        {Group::Formation, 1, false, {0, {150, 0}, Move::In}},
        {Group::RowMarker, 2, true, {0.05f, {0, -25}, Move::None}},
        {Group::RowMarker, 2, false, {0.2f, {0, 25}, Move::ElasticOut}},
        {Group::FormationMarker, 1, true, {0, {25, 0}, Move::None}},
        {Group::FormationMarker, 1, false, {0.15f, {-25, 0}, Move::ElasticOut}},
    };
    for (const Case& c : cases) {
        auto m = mainMenuView::foldMove(c.group, c.k, c.unfolding);
        // The trace number packs the case: the group in the hundreds, k in the tens, and a last
        // digit of 1 for unfolding.
        SCOPED_TRACE(int(c.group) * 100 + c.k * 10 + c.unfolding);
        // Delays are fractions worked out in float, so they are compared with a tolerance. The
        // offsets are whole numbers and can be compared exactly.
        EXPECT_FLOAT_EQ(m.delay, c.move.delay);
        EXPECT_EQ(m.by, c.move.by);
        EXPECT_EQ(m.ease, c.move.ease);
    }
}

// This table differs from the one for releases: the role button checks g_Func_Role_Id when tapped,
// yet its dot depends on no function and answers 0 here.
TEST(MainMenuRules, DotsWaitForTheFunctionsOfTheAtlasFriendsStarsAndTasksOnly) {
    for (auto [tag, func] : {std::pair{g_LIBRARY_TAG, g_Func_Library_Id},
                             {g_FRIEND_TAG, g_Func_Friend_Id},
                             {g_STAR_TAG, g_Func_Star_Id},
                             {g_MISSION_TOP_TAG, g_Func_Task_Id},
                             {g_EMAIL_TAG, 0},
                             {g_CHECKIN_TAG, 0},
                             {g_FIRST_RECHARGE_TAG, 0},
                             {g_ROLE_TAG, 0},
                             {g_FORMATION_TAG, 0}})
        EXPECT_EQ(mainMenuView::dotFunction(tag), func) << tag;
    // Status 2 is the one of these three that hides the button; 0 and 1 both leave it on the menu.
    EXPECT_FALSE(mainMenuView::firstRechargeShown(2));
    EXPECT_TRUE(mainMenuView::firstRechargeShown(0));
    EXPECT_TRUE(mainMenuView::firstRechargeShown(1));
}

// Steps 80 and 61 open the same screen, but only 61 passes an argument, 3. Step 21 stands for a
// step whose tap opens nothing.
TEST(MainMenuRules, TutorialTapsOpenTheScreenOfTheStep) {
    struct Case {
        int step;
        int layerId;  // 0: nothing opens
        std::optional<int> arg;
        // Set for the two steps that open the team configuration, which also need the dungeon type
        // put back to normal.
        bool normalFight;
    };
    for (Case c : {Case{20, g_common_ui_team_config, {}, true}, Case{50, g_common_ui_team_config, {}, true},
                   Case{180, g_common_ui_equip, {}, false}, Case{250, g_common_ui_equip, {}, false},
                   Case{80, g_common_ui_fellow, {}, false}, Case{61, g_common_ui_fellow, 3, false},
                   Case{140, g_common_ui_fellowAtlas, {}, false}, Case{130, g_common_ui_bag, {}, false},
                   Case{240, g_common_ui_task, {}, false}, Case{21, 0, {}, false}}) {
        SCOPED_TRACE(c.step);
        auto open = mainMenuView::guideOpens(c.step);
        // Compares presence first, so that a step that should open nothing fails if it opens
        // something.
        ASSERT_EQ(open.has_value(), c.layerId != 0);
        if (!open) continue;
        EXPECT_EQ(open->layerId, c.layerId);
        EXPECT_EQ(open->arg, c.arg);
        EXPECT_EQ(open->normalFight, c.normalFight);
    }
}

// Puts the menu on the scene for a level 5 player, one level short of the task function's unlock
// at 6, so the tests can cross that limit with a single setLevel.
class MainMenu : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // The account is filled in before the menu is fetched, because the head group test reads
        // the labels without raising an event first.
        netmgr::getCurUserInfo().character_Name = "阿明";
        player::setLevel(5);
        player::setVipLvl(2);
        scene()->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
        step();
    }
    // The menu is reached through a static get(), so it is released here before the base fixture
    // goes down and the next test starts with its own.
    void TearDown() override {
        mainmenuLayer::release();
        HomeTest::TearDown();
    }
    static host::ui::WidgetPtr w(int tag) { return host::ui::seekWidgetByTag(mainmenuLayer::get(), tag); }
    static bool dot(int tag) { return tipsDot::shown(w(tag).get()); }
    // Raises a dot through the manager and not on the widget, so the rule about locked functions
    // is applied on the way.
    void button(int tag, int count) { mainLayerMgr::setMainMenuNotify(tag, count, g_Tips_Type_Btn); }
    // Looks for the label among the direct children of the tagged widget, not in the whole menu.
    std::string label(int tag, int labelTag) {
        return testsupport::Harness::textOf(w(tag)->getChildByTag(labelTag).get());
    }
};

TEST_F(MainMenu, TheHeadGroupShowsLevelVipAndNameAndFollowsTheirEvents) {
    EXPECT_EQ(label(g_HEAD_TAG, 1000), "5");
    EXPECT_EQ(label(g_VIP_TAG, 1010), "2");
    EXPECT_EQ(label(g_NAME_TAG, 1020), "阿明");
    EXPECT_TRUE(w(g_HEAD_TAG)->getChildByTag(mainMenuView::kAvatarTag));
    EXPECT_FALSE(w(g_NAME_TAG)->isTouchEnabled());
    player::setLevel(6);
    // Quotation marks in a name must reach the label unchanged.
    netmgr::getCurUserInfo().character_Name = "新名字\"引号\"";
    eventmgr::dispatchEvent(g_Event_SysSetting_ResetName, 0);
    EXPECT_EQ(label(g_HEAD_TAG, 1000), "6");
    EXPECT_EQ(label(g_NAME_TAG, 1020), "新名字\"引号\"");
    // The level event refreshes the head group while the stored name is empty, and the name label
    // must not be blanked by it.
    netmgr::getCurUserInfo().character_Name = "";
    eventmgr::dispatchEvent(g_Event_MainMenu_PlayerLvl, 0);
    EXPECT_EQ(label(g_NAME_TAG, 1020), "新名字\"引号\"") << "an empty name keeps the old one";
}

// At level 5 the task button only shows the toast with its level. At exactly 6 it opens, so the
// limit itself counts as unlocked. The chat button has a toast of its own that names no level.
TEST_F(MainMenu, LockedButtonsSoundToastTheirLevelAndOpenNothing) {
    ASSERT_TRUE(h.tap(w(g_MISSION_TOP_TAG)));
    EXPECT_TRUE(toastShows("6级解锁"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_task));
    player::setLevel(6);
    ASSERT_TRUE(h.tap(w(g_MISSION_TOP_TAG)));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_task));
    smgr::closeAllUILayer();
    ASSERT_TRUE(h.tap(w(g_STAR_TAG)));
    EXPECT_TRUE(toastShows("18级解锁"));
    ASSERT_TRUE(h.tap(w(g_CHAT_TAG)));
    EXPECT_TRUE(toastShows("聊天即将开启"));
}

TEST_F(MainMenu, ButtonsOpenTheirScreensWithTheirArgumentsAndSetUps) {
    // Both types start away from normal, so the checks at the end prove that the shop and
    // formation buttons set them.
    dungeonMgr::setDungeonType(g_Dungeon_Type_Drama);
    shopMgr::setShopType(3);
    struct Case {
        int tag, layerId;
    };
    for (Case c : {Case{g_VIP_TAG, g_common_ui_recharge}, Case{g_RECHARGE_TAG, g_common_ui_recharge},
                   Case{g_BAG_TAG, g_common_ui_bag}, Case{g_MALL_TAG, g_common_ui_shop},
                   Case{g_FORMATION_TAG, g_common_ui_team_config}, Case{g_ROLE_TAG, g_common_ui_fellow},
                   Case{g_HEAD_TAG, g_common_ui_characterInfo}}) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(h.tap(w(c.tag)));
        EXPECT_TRUE(smgr::checkLayerExist(c.layerId));
        if (c.tag == g_VIP_TAG) {
            // The layer opened last is at the back of the list, and its first argument is the 52
            // from the button table.
            EXPECT_EQ(eventArg<int>(smgr::getUIList().back().args, 0), 52);
        }
        // The layer has to be gone before the next case: the VIP and recharge buttons open the
        // same one, and a leftover would make the second check pass by itself.
        smgr::closeAllUILayer();
        smgr::removeLayerByTag(c.layerId);
    }
    EXPECT_EQ(shopMgr::getShopType(), g_ShopType_Normal);
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Normal);
}

// The moves are relative, so a tap that interrupts a running fold could add its offset to a
// half-finished one. The final positions must still match those recorded at the start.
TEST_F(MainMenu, TwoQuickFoldTapsLeaveEverythingWhereItStarted) {
    std::map<int, host::Vec2> start;
    // Markers are numbered from 1000 in the order of their buttons, so 503 has 1002.
    for (int tag : {501, 503, 506, 507, 1000, 1005, 1006}) start[tag] = w(tag)->getPosition();
    ASSERT_TRUE(h.tap(w(g_RIGHT_BOTTOM_TAG)));
    EXPECT_FALSE(mainmenuLayer::isUnfolded());
    // The arrow has turned before any further frame runs; only the buttons and markers take time.
    EXPECT_EQ(w(g_ARROW_TAG)->getRotation(), 180);
    step(60);
    EXPECT_EQ(w(503)->getPosition().y, start[503].y - 150) << "folded: the row below the screen";
    EXPECT_EQ(w(507)->getPosition().x, start[507].x + 150);
    // 1002 was not recorded, but the row's markers rest at one height, so 1000 serves for
    // comparison.
    EXPECT_EQ(w(1002)->getPosition().y, start[1000].y + 25) << "its marker peeks in";
    ASSERT_TRUE(h.tap(w(g_RIGHT_BOTTOM_TAG)));
    step(60);
    ASSERT_TRUE(h.tap(w(g_RIGHT_BOTTOM_TAG)));
    // Two frames are far too few for the fold to finish, so the next tap arrives while the buttons
    // are moving.
    step(2);
    ASSERT_TRUE(h.tap(w(g_RIGHT_BOTTOM_TAG)));
    step(60);
    for (auto [tag, at] : start) {
        EXPECT_NEAR(w(tag)->getPosition().x, at.x, 0.01) << tag;
        EXPECT_NEAR(w(tag)->getPosition().y, at.y, 0.01) << tag;
    }
    EXPECT_TRUE(mainmenuLayer::isUnfolded());
    EXPECT_EQ(w(g_ARROW_TAG)->getRotation(), 0);
}

TEST_F(MainMenu, DotsOfLockedFunctionsAreDroppedAndOthersShowWhateverTheLevel) {
    // The task function is locked at level 5, so this notice is discarded and not kept for later;
    // reaching level 6 alone draws nothing.
    button(g_MISSION_TOP_TAG, 1);
    EXPECT_FALSE(dot(g_MISSION_TOP_TAG));
    player::setLevel(6);
    EXPECT_FALSE(dot(g_MISSION_TOP_TAG)) << "not drawn after the unlock unless raised again";
    button(g_MISSION_TOP_TAG, 1);
    EXPECT_TRUE(dot(g_MISSION_TOP_TAG));
    player::setLevel(1);
    for (int tag : {g_EMAIL_TAG, g_CHECKIN_TAG, g_FIRST_RECHARGE_TAG, g_ROLE_TAG, g_EQUIPMENT_TAG, g_FORMATION_TAG}) {
        button(tag, 1);
        EXPECT_TRUE(dot(tag)) << tag;
    }
    button(g_BAG_TAG, 0);
    EXPECT_FALSE(w(g_BAG_TAG)->getChildByTag(g_Tips_Dot_Tag)) << "a zero count makes no dot";
    // Raising, clearing and raising again must reuse the dot or replace it, so exactly one child
    // may carry the dot's tag.
    button(g_BAG_TAG, 1);
    button(g_BAG_TAG, 0);
    button(g_BAG_TAG, 2);
    int dots = 0;
    for (auto& c : w(g_BAG_TAG)->getChildren()) dots += c->getTag() == g_Tips_Dot_Tag;
    EXPECT_EQ(dots, 1);
    EXPECT_TRUE(dot(g_BAG_TAG));
}

// Status 2 hides the first-recharge button, while the same status sent for the check-in button is
// ignored. Status 1 brings the button back, visible and touchable.
TEST_F(MainMenu, TheFirstRechargeButtonHidesOnceClaimedAndOtherTagsChangeNothing) {
    mainLayerMgr::setMainMenuBtnStatus(g_FIRST_RECHARGE_TAG, 2);
    EXPECT_FALSE(w(g_FIRST_RECHARGE_TAG)->isVisible());
    mainLayerMgr::setMainMenuBtnStatus(g_CHECKIN_TAG, 2);
    EXPECT_TRUE(w(g_CHECKIN_TAG)->isVisible());
    mainLayerMgr::setMainMenuBtnStatus(g_FIRST_RECHARGE_TAG, 1);
    EXPECT_TRUE(w(g_FIRST_RECHARGE_TAG)->isVisible());
    EXPECT_TRUE(w(g_FIRST_RECHARGE_TAG)->isTouchEnabled());
}

// Follows one tutorial step through: the overlay's tap area starts at the formation button's
// corner, the tap moves the step from 20 to 21, and the screen opens with the normal dungeon type.
TEST_F(MainMenu, StepTwentyPointsAtTheTeamButtonAndItsTapOpensTeamConfiguration) {
    guideMgr::setCurGuideId(20);
    mainmenuLayer::doGuide();
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    host::Rect expected = tool::getBoundingBoxInScreen(w(g_FORMATION_TAG).get(), false);
    EXPECT_EQ(guideMgr::getTapRect().origin, expected.origin);
    step();
    ASSERT_TRUE(h.tap(w(g_FORMATION_TAG)));
    EXPECT_EQ(guideMgr::getCurGuideId(), 21);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_team_config));
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Normal);
    EXPECT_TRUE(smgr::checkGuiderLayerExist()) << "the overlay stays for the next screen's hook";
}

}  // namespace
