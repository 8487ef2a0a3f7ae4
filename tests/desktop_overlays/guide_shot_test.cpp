// The tutorial's speaker panel and the unlock pop-up in the desktop window: the panel is an opaque page
// whose dark name and line stand clear of the speaker's portrait, and the unlock pop-up's turning light
// stays a soft glow about its centre, whatever its angle.
#ifdef CLIENT_HAVE_SDL
#include <algorithm>

#include "desktop_sdl/sdl_fixture.h"
#include "game/data/DBModules.h"
#include "game/define/layerIds.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Guide/GuideMaskLayer.h"
#include "game/ui/PopEffect/UnlockPopLayer.h"
#include "host/LayerColor.h"

namespace sdltest {
namespace {

class GuideShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        smgr::reset();
        guideMgr::reload();
        rmgr::loadSpriteFramesWithFile("Image/Common/OutputCommon_01.plist");
        scene_ = host::Scene::create();
        // A loud backdrop: anything see-through over it shows green.
        scene_->addChild(host::LayerColor::create({0, 200, 0, 255}, kDesignW, kDesignH), 0);
        host::Director::getInstance().runWithScene(scene_);
        host::Director::getInstance().mainLoop(0);
        smgr::enterGame();
    }
    void TearDown() override {
        smgr::reset();
        SdlTest::TearDown();
    }
    static bool greenish(Px p) { return p.g > 120 && p.r < 90 && p.b < 90; }
    static int luma(Px p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }
    host::ScenePtr scene_;
};

TEST_F(GuideShot, TheSpeakerPanelIsAnOpaquePageWithDarkLinesClearOfThePortrait) {
    // Step 10 speaks with a portrait and points at the top right, away from the panel.
    constexpr int kStep = 10;
    auto row = guideMgr::getGuideInfoById(kStep);
    ASSERT_TRUE(row);
    guideMgr::setCurGuideId(kStep);
    smgr::addGuideLayer(guideMgr::createMaskLayer(kStep, {900, 480, 120, 80}, [] {}));
    auto overlay = std::dynamic_pointer_cast<GuideMaskLayer>(smgr::getUILayerByLayerId(g_common_ui_guide));
    ASSERT_TRUE(overlay && overlay->panel() && overlay->portrait());
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());

    SDL_Rect panel = windowRect(*overlay->panel());
    SDL_Rect portrait = windowRect(*overlay->portrait());
    SDL_Rect name = windowRect(*overlay->speakerName());
    SDL_Rect text = windowRect(*overlay->speakerText());
    // The name and the line stand beside the portrait, not over it.
    EXPECT_FALSE(SDL_HasIntersection(&name, &portrait));
    EXPECT_FALSE(SDL_HasIntersection(&text, &portrait));
    EXPECT_GE(text.x, portrait.x + portrait.w);

    // Opaque: no green shows through the page right of the portrait.
    int seen = 0, green = 0;
    for (int y = panel.y + 4; y < panel.y + panel.h - 4; y += 3)
        for (int x = portrait.x + portrait.w + 4; x < panel.x + panel.w - 4; x += 3, ++seen)
            green += greenish(shot.at(x, y));
    EXPECT_GT(seen, 1000);
    EXPECT_EQ(green, 0) << "the page is see-through";

    // Readable: the line's glyphs are dark on the light page (not white on cream).
    Px page = shot.at(text.x + text.w - 6, panel.y + panel.h - 8);
    int darkest = 255, dark = 0;
    for (int y = text.y; y < text.y + text.h; ++y)
        for (int x = text.x; x < text.x + text.w; ++x) {
            int l = luma(shot.at(x, y));
            darkest = std::min(darkest, l);
            dark += l < luma(page) - 100;
        }
    EXPECT_GT(luma(page), 170) << page;
    EXPECT_LT(darkest, 90) << "the line stands out from its page";
    EXPECT_GT(dark, 150) << "the line's glyphs are drawn";
    // The name, once, on its plate: dark glyphs there too.
    int nameDark = 0;
    for (int y = name.y; y < name.y + name.h; ++y)
        for (int x = name.x; x < name.x + name.w; ++x) nameDark += luma(shot.at(x, y)) < 80;
    EXPECT_GT(nameDark, 40);
}

TEST_F(GuideShot, TheUnlockPopUpsLightStaysASoftGlowAboutItsCentre) {
    rmgr::loadSpriteFramesWithFile("Image/Game/Unlock/OutputKaiqiUI.plist");
    auto popUp = std::make_shared<unlockLayer>(g_Func_Summon_Id);
    scene_->addChild(popUp, g_common_ui_unlockFunc, g_common_ui_unlockFunc);
    // Shots at several angles of the turning light.
    for (int shotNo = 0; shotNo < 4; ++shotNo) {
        SCOPED_TRACE(shotNo);
        Shot shot = shoot(shotNo == 0 ? 20 : 37);
        ASSERT_TRUE(shot.ok());
        // Along the screen's edges only the black shade over the backdrop shows: no lit panel sweeps there.
        Px shaded = shot.at(4, 4);
        int lit = 0, seen = 0;
        for (int x = 0; x < shot.width(); x += 4, seen += 2) {
            lit += luma(shot.at(x, 2)) > luma(shaded) + 40;
            lit += luma(shot.at(x, shot.height() - 3)) > luma(shaded) + 40;
        }
        EXPECT_EQ(lit, 0) << "of " << seen;
        // Round the base the light is soft: no pixel of it is as bright as a panel.
        SDL_Point c = toWindow({kDesignW / 2, kDesignH / 2});
        SDL_Rect base = windowRect(*popUp->getTitle()->getParent());
        SDL_Rect line = windowRect(*popUp->getNextUnlockLabel());
        int bright = 0, glow = 0;
        for (int y = c.y - 220; y < c.y + 220; y += 4)
            for (int x = c.x - 500; x < c.x + 500; x += 4) {
                SDL_Point p{x, y};
                if (SDL_PointInRect(&p, &base) || SDL_PointInRect(&p, &line)) continue;  // the base, the line
                bright += luma(shot.at(x, y)) > luma(shaded) + 120;
                glow += luma(shot.at(x, y)) > luma(shaded) + 12;
            }
        EXPECT_EQ(bright, 0);
        EXPECT_GT(glow, 200) << "the light shows round the base";
    }
}

}  // namespace
}  // namespace sdltest
#else
#include <gtest/gtest.h>
#endif
