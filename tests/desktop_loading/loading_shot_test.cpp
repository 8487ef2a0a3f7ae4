// The loading screen in the desktop window, both variants: the scene's picture or the battle's shade
// behind the bar, the fill drawn over the left share of the bar only, and the percentage on its plate.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/fight/fightManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Loading/LoadingLayer.h"
#include "host/ui/LoadingBar.h"

namespace sdltest {
namespace {

class LoadingShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        smgr::reset();
        scene_ = host::Scene::create();
        host::Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        fightMgr::ReleaseFightNeedRes();
        smgr::reset();
        SdlTest::TearDown();
    }
    // The screen for that next scene type, on the test's scene as the scene manager stands it.
    std::shared_ptr<loadingLayer> open(int nextSceneType) {
        smgr::setNextSceneId(nextSceneType);
        auto layer = std::make_shared<loadingLayer>();
        scene_->addChild(layer, g_common_ui_loading, g_common_ui_loading);
        return layer;
    }
    host::ScenePtr scene_;
};

TEST_F(LoadingShot, BothVariantsDrawTheirBackdropBarShareAndText) {
    struct Case {
        int sceneType;
        const char* name;
    };
    for (const Case& c : {Case{g_scene_type_login, "scene"}, Case{g_scene_type_fight, "battle"}}) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        if (c.sceneType == g_scene_type_fight) {
            // The opening battle's textures to load, so that its bar fills too.
            fightMgr::initDramInfo();
            fightMgr::LoadFightNeedRes();
        }
        auto layer = open(c.sceneType);
        Shot shot = shoot(2);
        ASSERT_TRUE(shot.ok());
        keep(std::string("Loading_") + c.name);

        Px clear = clearPx();
        Px corner = shot.at(10, 10);
        if (c.sceneType == g_scene_type_fight) {
            // The battle shows through the black shade at 194 of 255.
            Px dimmed{clear.r * 61 / 255, clear.g * 61 / 255, clear.b * 61 / 255, 255};
            EXPECT_TRUE(near(corner, dimmed, 6)) << corner << " expected about " << dimmed;
        } else {
            EXPECT_FALSE(near(corner, clear, 6)) << "the scene's picture covers the window";
        }

        auto frame = host::ui::seekWidgetByTag(layer, loadingLayer::kBarFrameTag);
        auto bar =
            std::dynamic_pointer_cast<host::ui::LoadingBar>(host::ui::seekWidgetByTag(layer, loadingLayer::kBarTag));
        auto text = host::ui::seekWidgetByTag(layer, loadingLayer::kTextTag);
        ASSERT_TRUE(frame && bar && text && bar->getRenderer());
        EXPECT_GT(standsOut(shot, *frame), windowRect(*frame).w * windowRect(*frame).h / 2);
        SDL_Rect whole = windowRect(*bar);
        SDL_Rect filled = windowRect(*bar->getRenderer());
        EXPECT_EQ(filled.x, whole.x) << "the fill grows from the bar's left end";
        EXPECT_NEAR(filled.w, whole.w * layer->getPercent() / 100, 2);
        EXPECT_GT(layer->getPercent(), 0);
        {
            // Inside the frame, the filled share looks unlike the share still to fill.
            int midY = whole.y + whole.h / 2;
            Px inFill = shot.at(filled.x + filled.w / 2, midY);
            Px beyond = shot.at(whole.x + whole.w - 20, midY);
            EXPECT_FALSE(near(inFill, beyond, 20)) << inFill << " " << beyond;
        }
        {
            SDL_Rect tr = windowRect(*text);
            EXPECT_GT(shot.countDiffering(tr, shot.at(tr.x - 2, tr.y), 60), 20) << "the percentage's glyphs";
        }
    }
}

}  // namespace
}  // namespace sdltest
#else
#include <gtest/gtest.h>
TEST(DesktopLoading, NotBuiltWithoutSdl) { GTEST_SKIP() << "SDL2 was not found: the desktop backend is not built"; }
#endif  // CLIENT_HAVE_SDL
