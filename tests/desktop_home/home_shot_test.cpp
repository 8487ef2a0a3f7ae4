// The top bar and the marquee strip in the desktop window: the plates with their amounts at the top,
// the strip below them with a coloured line inside it and nothing drawn beyond its edges.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "game/base/player.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/PopEffect/ScrollText.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

class HomeShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setHttpTransport(&net);  // the top bar's request chain goes nowhere
        smgr::reset();
        guideMgr::reload();
        topMenu::release();
        player::release();
        scene_ = host::Scene::create();
        host::Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        topMenu::release();
        smgr::reset();
        setHttpTransport(nullptr);
        SdlTest::TearDown();
    }
    host::ScenePtr scene_;
    FakeNet net;
};

TEST_F(HomeShot, PlatesAndAScrollingLineDrawWhereTheyStand) {
    player::setCoin(1500000);
    player::setMoney(320);
    auto bar = topMenu::get();
    scene_->addChild(bar, g_common_ui_topmenu, g_common_ui_topmenu);
    topMenu::SetTopMenuVisible(false);
    auto strip = std::make_shared<scrollTextLayer>();
    scene_->addChild(strip, g_common_ui_scrollText, g_common_ui_scrollText);
    strip->playText("2∮公告∮1∮今晚八点维护");
    // The line enters from the right edge: let its first segment move into the strip.
    auto first = strip->container()->getChildByTag(scrollTextLayer::kFirstSegmentTag);
    ASSERT_TRUE(first);
    SDL_Rect sr = windowRect(*strip->scrollView()), lr{}, inside{};
    shoot(1);
    for (int i = 0; i < 600; ++i) {
        lr = windowRect(*first);
        if (SDL_IntersectRect(&lr, &sr, &inside) && inside.w >= std::min(lr.w, sr.w) / 2) break;
        host::Director::getInstance().mainLoop(1.0f / 60);
    }
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());

    for (int tag : {g_ADD_MONEY_TAG, g_ADD_JEWEL_TAG, g_ADD_POWER_TAG}) {
        auto plate = host::ui::seekWidgetByTag(bar, tag);
        ASSERT_TRUE(plate) << tag;
        SDL_Rect r = windowRect(*plate);
        EXPECT_GT(r.w, 10) << tag;
        EXPECT_GT(shot.countDiffering(r, clearPx()), r.w * r.h / 4) << tag;
    }
    auto back = host::ui::seekWidgetByTag(bar, topMenu::kBackButtonTag);
    ASSERT_TRUE(back);
    SDL_Rect br = windowRect(*back);
    EXPECT_EQ(shot.countDiffering(br, clearPx()), 0) << "the back button is hidden on the main scene";

    EXPECT_GT(shot.countDiffering(sr, clearPx()), 0) << "the strip and its line are drawn";
    lr = windowRect(*first);
    ASSERT_TRUE(SDL_IntersectRect(&lr, &sr, &inside)) << "the first segment has entered the strip";
    bool cyan = false;
    for (int y = inside.y; y < inside.y + inside.h && !cyan; ++y)
        for (int x = inside.x; x < inside.x + inside.w && !cyan; ++x) {
            Px p = shot.at(x, y);
            cyan = p.r < 140 && p.g > 200 && p.b > 200;
        }
    EXPECT_TRUE(cyan) << "the first segment is drawn in cyan";
}

}  // namespace
}  // namespace sdltest
#endif
