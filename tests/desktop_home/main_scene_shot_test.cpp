// The home scene, the main menu folded and unfolded, and the profile pop-ups in the desktop window:
// each part stands where a player looks for it, drawn from its generated art, nothing left as a
// placeholder. SDL_TEST_SHOTS=DIR keeps the pictures.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/sceneTypes.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/CharacterInfo/CharacterInfoView.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/MainMenuView.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/Home/HomeView.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"
#include "host/ui/TextField.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

// Builds the home scene, main menu and top bar over a fake network and a seeded player, then
// checks the drawn frame widget by widget against the window's clear colour. SetUp stands the
// parts on the scene current after enterGame, and the tests raise notices, tap the toggle or open
// pop-ups on it before taking their picture. The pop-up tests derive from the same fixture, so
// their screens stand over the full main scene. Missing images are read from the texture cache
// after the shot.
class MainSceneShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setHttpTransport(&net);  // the top bar's request chain goes nowhere
        netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
        netmgr::getSelectServerInfo().select_ServerPort = "1";
        smgr::reset();
        eventmgr::init();
        guideMgr::reload();
        smgr::registry::releaseModules();
        // Player state is global and outlives a test, so it is released before the values below
        // are set, not after.
        player::release();
        auto& user = netmgr::getCurUserInfo();
        user.character_Name = "阿明";
        user.character_ID = 10001;
        user.gameUserID = 77;
        player::setLevel(12);
        player::setVipLvl(3);
        player::setCoin(20000);
        player::setMoney(200);
        player::setIconId(107);
        tool::writeCookie("10001", characterInfoView::kGuideCookieKey, "1");
        smgr::enterGame();
        scene_ = smgr::getCurScenePtr();
        // The sheets the loading screen loads for the main scene.
        DB_ResInfo::load();
        if (auto sheets = DB_ResInfo::getResInfoWithId(std::to_string(g_scene_type_main)))
            for (const auto& sheet : sheets->ResPath)
                host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        homeLayer::initLayer();
        homeLayer::addRoleView();
        scene_->addChild(homeLayer::getForeLayer(), g_main_ui_homeLayer, g_main_ui_homeLayer);
        scene_->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
        smgr::openScreen(g_common_ui_topmenu);
        // False does not take the bar away: its plates still draw, and only the back button is
        // hidden on the main scene.
        topMenu::SetTopMenuVisible(false);
    }
    // The test framework calls this even when SetUp returned early. The transport points at the
    // net member, so it is unset before the fixture is destroyed.
    void TearDown() override {
        smgr::registry::releaseModules();
        smgr::reset();
        setHttpTransport(nullptr);
        SdlTest::TearDown();
    }
    // The widget draws over most of its rectangle.
    void drawn(const Shot& shot, const host::Node& n, const char* what) {
        SDL_Rect r = windowRect(n);
        EXPECT_GT(r.w, 8) << what;
        // More than a quarter of the rectangle must differ from the clear colour, whichever node
        // painted it: a 40 by 40 widget needs over 400 of its 1600 pixels.
        EXPECT_GT(shot.countDiffering(r, clearPx()), r.w * r.h / 4) << what;
    }
    host::ScenePtr scene_;
    FakeNet net;
};

TEST_F(MainSceneShot, HomeSceneAndMenuUnfolded) {
    shoot(1);  // on stage: the dots reach the listeners
    mainLayerMgr::setMainMenuNotify(g_DUNGEON_TAG, 1, g_Tips_Type_Npc);
    mainLayerMgr::setMainMenuNotify(g_CHECKIN_TAG, 1, g_Tips_Type_Btn);
    mainLayerMgr::setMainMenuNotify(g_COFFEE_TAG, 1, g_Tips_Type_Npc);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    auto home = homeLayer::getForeLayer();
    // The lookups are dereferenced at once here and below, so a tag in these lists has to exist in
    // its layer.
    for (int tag : {g_DUNGEON_TAG, g_RANK_TAG, g_FAMILY_TAG, g_COFFEE_TAG})
        drawn(shot, *host::ui::seekWidgetByTag(home, tag), "entrance");
    for (int tag : {g_ACTIVITY_TAG, g_SPECIAL_DUNGEON_TAG, g_SUMMON_TAG, g_DUNGEON_TAG})
        drawn(shot, *host::ui::seekWidgetByTag(home, homeView::kTitleTagBase + tag), "title plate");
    auto menu = mainmenuLayer::get();
    for (int tag : {100, 101, 102, 300, 301, 302, 303, 400, 401, 500, 501, 502, 503, 504, 505, 506, 507, 600})
        drawn(shot, *host::ui::seekWidgetByTag(menu, tag), "menu button");
    for (const auto& m : host::TextureCache::getInstance().getMissingImages()) ADD_FAILURE() << "missing image " << m;
}

TEST_F(MainSceneShot, MenuFolded) {
    ASSERT_TRUE(host::ui::seekWidgetByTag(mainmenuLayer::get(), g_RIGHT_BOTTOM_TAG));
    shoot(1);
    auto toggle = host::ui::seekWidgetByTag(mainmenuLayer::get(), g_RIGHT_BOTTOM_TAG);
    auto& d = host::Director::getInstance();
    // The toggle's middle in its own coordinates, turned into the world point the dispatcher
    // takes; a began and an ended touch at that one point make a tap.
    host::Vec2 at =
        toggle->convertToWorldSpace({toggle->getContentSize().width / 2, toggle->getContentSize().height / 2});
    d.getTouchDispatcher().touchBegan(at);
    d.getTouchDispatcher().touchEnded(at);
    // Far longer than the other shots, to let the row finish sliding before its place is measured.
    Shot shot = shoot(40);
    ASSERT_TRUE(shot.ok());
    EXPECT_FALSE(mainmenuLayer::isUnfolded());
    auto bag = host::ui::seekWidgetByTag(mainmenuLayer::get(), g_BAG_TAG);
    SDL_Rect r = windowRect(*bag);
    // Window y grows downwards, so the folded row sits at the bottom edge or below it: in a window
    // 640 high the bag's top must be at 630 or more.
    EXPECT_GE(r.y, shot.height() - 10) << "the row has left the screen";
    drawn(shot, *host::ui::seekWidgetByTag(mainmenuLayer::get(), mainMenuView::kMarkerTagBase + 2), "marker");
}

class PopUpShot : public MainSceneShot {
protected:
    // Opens the pop-up over the main scene and checks its panel and the tags given are drawn.
    void showPopUp(int layerId, std::initializer_list<int> tags, const std::function<void()>& fill = {}) {
        // The callback opens the screens, so it runs before the shot. The default is an empty
        // function, and calling that would throw.
        if (fill) fill();
        Shot shot = shoot(3);
        // A failed assertion leaves only this helper, not the test, so the tests call it as their
        // last step.
        ASSERT_TRUE(shot.ok());
        auto popup = smgr::getUILayerByLayerId(layerId);
        ASSERT_TRUE(popup) << layerId;
        for (int tag : tags) {
            auto w = host::ui::seekWidgetByTag(popup, tag);
            ASSERT_TRUE(w) << tag;
            drawn(shot, *w, "pop-up widget");
        }
        for (const auto& m : host::TextureCache::getInstance().getMissingImages())
            ADD_FAILURE() << "missing image " << m;
    }
};

TEST_F(PopUpShot, ProfileCard) {
    player::setLevel(4);
    player::setExp(20, true);
    showPopUp(g_common_ui_characterInfo, {1, 2, 3, 11, 12, 13, 30},
              [] { smgr::openScreen(g_common_ui_characterInfo); });
}

TEST_F(PopUpShot, AvatarPicker) {
    for (auto [career, star] : {std::pair{101, 5}, {102, 4}, {103, 4}, {104, 5}}) {
        auto hero = fellow::make(career);
        hero->setStarLevel(star);
        player::addFellow(career, hero);
    }
    showPopUp(g_common_ui_reset_head, {300, 101, 117}, [] {
        smgr::openScreen(g_common_ui_characterInfo);
        smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Character);
    });
}

TEST_F(PopUpShot, EmblemPicker) {
    // Same layer id as the avatar picker; the icon type passed to openScreen is what sets the two
    // apart.
    showPopUp(g_common_ui_reset_head, {300, 101, 102},
              [] { smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Create_Family); });
}

TEST_F(PopUpShot, RenameWithItsPrice) {
    netmgr::setSystemTime(1'800'000'000);
    // The reply is handed straight to its handler, without a request, and must be accepted before
    // the pop-up opens.
    ASSERT_TRUE(player::processResetName(R"({"result":0})"));  // renamed once: the next costs the price
    showPopUp(g_common_ui_reset_name, {100, 202, 300}, [] {
        smgr::openScreen(g_common_ui_characterInfo);
        smgr::openScreen(g_common_ui_reset_name);
    });
}

TEST_F(PopUpShot, Settings) {
    showPopUp(g_common_ui_sys_setting, {100, 101, 300, 917}, [] {
        smgr::openScreen(g_common_ui_characterInfo);
        smgr::openScreen(g_common_ui_sys_setting);
    });
}

TEST_F(PopUpShot, GiftCode) {
    showPopUp(g_common_ui_cd_key, {100, 101, 300}, [] {
        smgr::openScreen(g_common_ui_characterInfo);
        smgr::openScreen(g_common_ui_cd_key);
        auto field = std::dynamic_pointer_cast<host::ui::TextField>(
            host::ui::seekWidgetByTag(smgr::getUILayerByLayerId(g_common_ui_cd_key), 210));
        // The text is set directly, without key events, once the screen holding the field is open.
        // Tag 210 is not among the tags checked, so the panel is still judged when the field is
        // not found.
        if (field) field->setString("GIFT2027AB");
    });
}

}  // namespace
}  // namespace sdltest
#endif
