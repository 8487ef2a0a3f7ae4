// The four overlays in the desktop window: each draws where it stands, and the common dialog dims
// the screen around its panel.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/UIPopBar.h"
#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace sdltest {
namespace {

class OverlayShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        smgr::reset();
        guideMgr::reload();
        // The overlays' frames, as the logo screen loads them at start.
        rmgr::loadSpriteFramesWithFile("Image/Common/OutputCommon_01.plist");
        scene_ = host::Scene::create();
        host::Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        smgr::reset();
        SdlTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> layer, int id) {
        scene_->addChild(layer, id, id);
        return layer;
    }
    // A rectangle of the window, shrunk by a margin on every side.
    static SDL_Rect inset(SDL_Rect r, int m) { return {r.x + m, r.y + m, r.w - 2 * m, r.h - 2 * m}; }

    host::ScenePtr scene_;
};

TEST_F(OverlayShot, CommonDialogDrawsItsPanelTextsAndButtonsOverADimmedScreen) {
    auto dialog = add(std::make_shared<commonDialog>("提示", "确定要退出家族吗？", nullptr, false), g_common_ui_dialog);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());

    // Outside the panel the clear colour is darkened by the black layer at 194 of 255.
    Px clear = clearPx();
    Px corner = shot.at(10, 10);
    Px dimmed{clear.r * 61 / 255, clear.g * 61 / 255, clear.b * 61 / 255, 255};
    EXPECT_TRUE(near(corner, dimmed, 6)) << corner << " expected about " << dimmed;

    // The panel, its labels and its buttons are drawn: their rectangles differ from the dimmed screen.
    auto panel = host::ui::seekWidgetByName(dialog, "dialogPanel");
    ASSERT_TRUE(panel);
    SDL_Rect pr = windowRect(*panel);
    EXPECT_GT(shot.countDiffering(inset(pr, 4), dimmed), pr.w * pr.h / 2);
    for (int tag :
         {commonDialog::kTitleTag, commonDialog::kTextTag, commonDialog::kConfirmTag, commonDialog::kCancelTag}) {
        auto w = host::ui::seekWidgetByTag(dialog, tag);
        ASSERT_TRUE(w) << tag;
        SDL_Rect r = windowRect(*w);
        EXPECT_GT(r.w, 10) << tag;
        EXPECT_GT(shot.countDiffering(r, dimmed), r.w * r.h / 20) << tag;
    }
}

TEST_F(OverlayShot, ToastSpinnerAndReconnectDialogDrawWhereTheyStand) {
    auto toast = add(std::make_shared<UIPopBar>("背包已满"), g_common_ui_popbar);
    shoot(1);
    // Past the pop-in, the toast stands at full size.
    for (int i = 0; i < 30; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    auto frame = toast->getChildByTag(UIPopBar::kFrameTag);
    SDL_Rect fr = windowRect(*frame);
    EXPECT_GT(shot.countDiffering(inset(fr, 2), clearPx()), fr.w * fr.h / 2);
    EXPECT_EQ(shot.countDiffering({fr.x, fr.y - 30, fr.w, 20}, clearPx()), 0) << "nothing above the toast";
    toast->removeFromParent();

    auto spinner = add(std::make_shared<UIWaitingLayer>(), g_common_waiting);
    shot = shoot(2);
    SDL_Point c = toWindow({kDesignW / 2, kDesignH / 2});
    // The ring around the centre (its middle is hollow).
    EXPECT_GT(shot.countDiffering({c.x - 48, c.y - 48, 96, 96}, clearPx()), 400);
    spinner->removeFromParent();

    auto reconnect = add(std::make_shared<UIReconnectLayer>(g_Reconnect_OffLine), g_common_reconnect);
    shot = shoot(2);
    auto dialogFrame = host::ui::seekWidgetByName(reconnect, "frame");
    ASSERT_TRUE(dialogFrame);
    SDL_Rect box = windowRect(*dialogFrame);  // the 320 x 180 frame
    EXPECT_NEAR(box.w, 320 * host::Director::getInstance().getFrameScale(), 2);
    EXPECT_NEAR(box.x + box.w / 2.0, c.x, 2) << "centred";
    EXPECT_NEAR(box.y + box.h / 2.0, c.y, 2) << "centred";
    EXPECT_GT(shot.countDiffering(inset(box, 4), clearPx()), box.w * box.h / 2);
    auto message = host::ui::seekWidgetByName(reconnect, "message");
    ASSERT_TRUE(message);
    SDL_Rect mr = windowRect(*message);
    EXPECT_GT(shot.countDiffering(mr, clearPx(), 60), 0) << "message glyphs";
}

// After a few failed retries the retry dialog draws the retry and the way back to the login side by
// side inside its frame, each with its caption.
TEST_F(OverlayShot, TheRetryDialogDrawsTheWayBackToTheLoginBesideTheRetry) {
    eventmgr::reload();
    for (int i = 0; i < eventmgr::kRetriesBeforeWayOut; ++i) eventmgr::noteRetry();
    auto dialog = add(std::make_shared<UIReconnectLayer>(g_Reconnect_Normal), g_common_reconnect);
    Shot shot = shoot(2);
    eventmgr::reload();
    ASSERT_TRUE(shot.ok());
    auto frame = host::ui::seekWidgetByName(dialog, "frame");
    auto retry = host::ui::seekWidgetByTag<host::ui::Button>(dialog, UIReconnectLayer::kButtonTag);
    auto back = host::ui::seekWidgetByTag<host::ui::Button>(dialog, UIReconnectLayer::kBackToLoginTag);
    ASSERT_TRUE(frame && retry && back);
    SDL_Rect box = windowRect(*frame), r = windowRect(*retry), b = windowRect(*back);
    SDL_Rect overlap;
    EXPECT_FALSE(SDL_IntersectRect(&r, &b, &overlap)) << "the two buttons stand apart";
    for (SDL_Rect button : {r, b}) {
        SDL_Rect inside;
        ASSERT_TRUE(SDL_IntersectRect(&button, &box, &inside));
        EXPECT_TRUE(SDL_RectEquals(&inside, &button)) << "inside the frame";
    }
    EXPECT_LT(r.x, b.x) << "the retry on the left";
    // Each caption draws light glyphs on its button: the retry's image, the way back's text.
    Px plate = shot.at(b.x + 4, b.y + b.h / 2);
    EXPECT_GT(shot.countDiffering(inset(b, b.h / 4), plate, 60), 20);
    Px retryPlate = shot.at(r.x + 4, r.y + r.h / 2);
    EXPECT_GT(shot.countDiffering(inset(r, r.h / 4), retryPlate, 60), 20);
}

}  // namespace
}  // namespace sdltest
#else
#include <gtest/gtest.h>
TEST(DesktopOverlays, NotBuiltWithoutSdl) { GTEST_SKIP() << "SDL2 was not found: the desktop backend is not built"; }
#endif  // CLIENT_HAVE_SDL
