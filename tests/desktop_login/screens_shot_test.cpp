// The update prompt, the download screen, the channel login screen and the guest's account panel in
// the desktop window: each draws its texts, and its buttons show their art with their words on it.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "game/ResetScreenSize.h"
#include "game/conf.h"
#include "game/define/layerIds.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Login/AccountUI.h"
#include "game/ui/Login/DownLoadUI.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "game/ui/Login/TxLogin.h"
#include "game/ui/Login/UpdateConfirmLayer.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

// Drives the login screens through the scene manager in a real window and judges them by the
// pixels of the shots taken. The fixture gives each test a fake network, freshly reset managers
// and a new running scene, then undoes this in teardown. The tests open a screen by its layer id,
// take a shot, find widgets by tag and count pixels inside their window rectangles. This colour is
// the reference the button checks compare against.
const Px kButtonArt{196, 120, 44, 255};  // the face of a button in the stand-in art

class LoginScreensShot : public SdlTest {
protected:
    // A skip or fatal failure in the base SetUp only returns from that call, so it is tested here
    // before anything needs the window. The new scene must be running before enterGame, which
    // takes it as the current one.
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setHttpTransport(&net_);
        smgr::reset();
        smgr::registry::releaseModules();
        netFileMgr::reset();
        DownLoadUI::release();
        LogoUI::release();  // made afresh, it loads its sheets again
        host::Director::getInstance().runWithScene(host::Scene::create());
        smgr::enterGame();  // the running scene is the current one
    }
    // GoogleTest calls this even when SetUp returned early. The transport is set back to null here
    // because net_ is destroyed with the fixture.
    void TearDown() override {
        DownLoadUI::setFetcher({});
        DownLoadUI::release();
        LogoUI::release();
        netFileMgr::reset();
        smgr::reset();
        setHttpTransport(nullptr);
        conf.partnerId = 1;
        SdlTest::TearDown();
    }
    host::ui::WidgetPtr widget(int layerId, int tag) const {
        auto layer = smgr::getUILayerByLayerId(layerId);
        return layer ? host::ui::seekWidgetByTag(layer, tag) : nullptr;
    }
    // A button drawn as its face, with its words on it.
    void expectReadable(const Shot& shot, int layerId, int tag) {
        // A fatal assertion here leaves only this helper, so the calling test goes on to its next
        // button.
        auto w = widget(layerId, tag);
        ASSERT_TRUE(w && w->isVisible()) << layerId << "/" << tag;
        SDL_Rect r = windowRect(*w);
        int face = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) face += near(shot.at(x, y), kButtonArt, 14);
        // More than a quarter of the rectangle must match the face and more than a hundredth must
        // stand well off it. A 200 x 60 button has 12000 pixels, so it needs over 3000 of face and
        // over 120 of words.
        EXPECT_GT(face, r.w * r.h / 4) << layerId << "/" << tag;
        EXPECT_GT(shot.countDiffering(r, kButtonArt, 60), r.w * r.h / 100) << "the words of " << layerId << "/" << tag;
    }
    FakeNet net_;
};

TEST_F(LoginScreensShot, UpdatePromptThenTheDownloadScreenWithItsProgress) {
    ASSERT_EQ(
        netFileMgr::setDownloadInfo(
            R"({"result":0,"data":[{"game_version":"1.0.3","resource_version":10002,"package_size":1536,"path_file":"http://p/1.zip"}]})"),
        g_http_request_success);
    smgr::openScreen(g_menu_ui_update);
    Shot prompt = shoot(2);
    ASSERT_TRUE(prompt.ok());
    for (int tag : {updateConfirmLayer::kSizeLineTag, updateConfirmLayer::kAdviceLineTag}) {
        auto line = widget(g_menu_ui_update, tag);
        ASSERT_TRUE(line);
        SDL_Rect r = windowRect(*line);
        // The pixel two to the left of and above the line serves as its background, so the count
        // is of glyph pixels.
        EXPECT_GT(prompt.countDiffering(r, prompt.at(r.x - 2, r.y - 2), 40), 50) << tag;
    }
    expectReadable(prompt, g_menu_ui_update, updateConfirmLayer::kUpdateTag);
    expectReadable(prompt, g_menu_ui_update, updateConfirmLayer::kQuitTag);

    std::function<void(int)> progress;
    // This fetcher transfers nothing and only hands over the progress callback, so the test sets
    // the percentage itself. It holds a reference to the local variable, so it may be called only
    // while this test body runs.
    DownLoadUI::setFetcher({[&](const std::string&, const std::string&, const std::function<void(int)>&,
                                std::function<void(int)> p) { progress = std::move(p); },
                            [](const std::string&) {}});
    auto update = widget(g_menu_ui_update, updateConfirmLayer::kUpdateTag);
    host::Size us = update->getContentSize();
    click(toWindow(*update, {us.width / 2, us.height / 2}));
    shoot(1);
    ASSERT_TRUE(smgr::checkLayerExist(g_menu_ui_download));
    EXPECT_FALSE(smgr::checkLayerExist(g_menu_ui_update));
    // Calling an empty std::function would throw, so the test stops here if the click started no
    // download.
    ASSERT_TRUE(progress);
    progress(40);
    Shot download = shoot(2);
    ASSERT_TRUE(download.ok());
    auto label = widget(g_menu_ui_download, DownLoadUI::kLabelTag);
    SDL_Rect lr = windowRect(*label);
    EXPECT_GT(download.countDiffering(lr, download.at(lr.x - 2, lr.y - 2), 40), 50) << "下载进度:40%";
    // The bar is drawn over its left 40 per cent only.
    auto bar = widget(g_menu_ui_download, DownLoadUI::kBarTag);
    SDL_Rect br = windowRect(*bar);
    // Near the right end the bar is still unfilled at 40 per cent, so this pixel gives the colour
    // of its empty part.
    Px outside = download.at(br.x + br.w - 3, br.y + br.h / 2);
    EXPECT_GT(download.countDiffering({br.x, br.y, br.w * 40 / 100, br.h}, outside, 40), br.w / 2);
    // The check starts at 42 per cent to leave room for the edge of the fill. For a bar 500 wide
    // it covers the 290 columns from 210 on, and none may differ.
    EXPECT_EQ(download.countDiffering({br.x + br.w * 42 / 100, br.y, br.w * 58 / 100, br.h}, outside, 12), 0);
}

TEST_F(LoginScreensShot, ChannelButtonsAndTheGuestPanelReadAsTheirWords) {
    smgr::openScreen(g_menu_ui_TxCount);
    Shot channel = shoot(2);
    ASSERT_TRUE(channel.ok());
    expectReadable(channel, g_menu_ui_TxCount, txLoginLayer::kQQTag);
    expectReadable(channel, g_menu_ui_TxCount, txLoginLayer::kWeChatTag);
    smgr::removeLayerByTag(g_menu_ui_TxCount);

    // Set before the panel opens; TearDown puts the value back to 1.
    conf.partnerId = g_PartnerId_IOS;  // the first start of a guest build: quick start between the two
    smgr::openScreen(g_menu_ui_count);
    Shot panel = shoot(2);
    ASSERT_TRUE(panel.ok());
    for (int tag : {accountLayer::kRegisterTag, accountLayer::kGuestTag, accountLayer::kLoginTag})
        expectReadable(panel, g_menu_ui_count, tag);
}

// In a 960 x 640 window, narrower than the layouts, the server list's version stands whole in the
// window's lower right corner.
TEST_F(LoginScreensShot, TheVersionStandsWholeInTheCornerOfANarrowWindow) {
    window_.close();
    ASSERT_TRUE(window_.open("sdl_test_narrow", "", 960, 640)) << window_.why;
    // The fixture's own copies must follow the reopened window.
    dir_ = window_.dir;
    backend_ = window_.backend;
    // Saves the screen globals before resetScreenSize changes them. The destructor restores them
    // even when a fatal assertion returns early.
    struct Restore {
        int type = g_SCREEN_SIZE_TYPE;
        host::Size visible = g_GameVisibleSize;
        ~Restore() {
            g_SCREEN_SIZE_TYPE = type;
            g_GameVisibleSize = visible;
        }
    } restore;
    resetScreenSize();
    // The scene from SetUp was made under the earlier window size, so a new one is run after the
    // reset.
    host::Director::getInstance().runWithScene(host::Scene::create());
    smgr::enterGame();
    smgr::openScreen(g_menu_ui_Server_List);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 960);
    auto version = widget(g_menu_ui_Server_List, ServerListLayer::kVersionTag);
    ASSERT_TRUE(version);
    SDL_Rect r = windowRect(*version);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, shot.width() - 4) << "the version is cut at the right edge";
    // With the check above, the right edge must fall between 920 and 956 in a shot 960 wide.
    EXPECT_GE(r.x + r.w, shot.width() - 40) << "the version stands in the corner";
    EXPECT_LE(r.y + r.h, shot.height());
    EXPECT_GT(shot.countDiffering(r, shot.at(r.x - 3, r.y + r.h / 2), 40), 20) << "the version's text is drawn";
}

}  // namespace
}  // namespace sdltest
#endif
