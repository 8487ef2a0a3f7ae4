// A tutorial step never holds the player when its screen or widget is not there: a stand-in screen lets
// the chain move on at once, an overlay whose screen found no widget for it or whose pointer stands off
// screen lets go after a short wait, an overlay no screen moved to the current step goes and the step waits for its
// screen, and nothing is judged while a reply is awaited. Each step is logged once.
#include "fixture.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/Widget.h"

namespace {

// A screen of the current scene that shows the current step over one rectangle.
class RectScreen : public host::Layer, public GuideAware {
public:
    RectScreen(const std::string& className, host::Rect rect) : rect_(rect) { setName(className); }
    void doGuide() override {
        int step = guideMgr::getCurGuideId();
        if (guideMgr::getGuideInfoById(step)) guideMgr::showMaskLayer(step, rect_, [] {});
    }
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == getName(); }

private:
    host::Rect rect_;
};

class GuideLetGo : public GuideTest {
protected:
    void mainScene() {
        homeLayer::initLayer();
        homeLayer::addRoleView();
        scene()->addChild(homeLayer::getForeLayer(), g_main_ui_homeLayer, g_main_ui_homeLayer);
        scene()->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
        scene()->addChild(topMenu::get(), g_common_ui_topmenu, g_common_ui_topmenu);
        frames(1);
    }
    // The records the steps send are answered, so that nothing is awaited.
    void answerRecords() {
        for (int i = 0; i < 10; ++i) {
            pump();
            bool answered = false;
            for (std::size_t k = answeredUpTo; k < net.sent.size(); ++k, answered = true)
                net.reply(k, R"({"result":0})");
            answeredUpTo = net.sent.size();
            if (!answered) return;
        }
    }
    std::size_t lettingGo(int step) const {
        std::size_t n = 0;
        for (auto& l : lines) n += l.find("guide step " + std::to_string(step) + " ") != std::string::npos;
        return n;
    }
    std::size_t answeredUpTo = 0;
};

TEST_F(GuideLetGo, AStandInScreenLetsTheChainMoveOnToTheNextScreensStep) {
    mainScene();
    guideMgr::setCurGuideId(41);  // the summon entrance of the home scene; 42 and 43 run on the summon screen
    guideMgr::doLayerGuide(41);
    ASSERT_EQ(guideMgr::getShownStep(), 41);
    tap(guideMgr::getFingerPoint());
    frames(1);
    // The summon screen is a stand-in: its steps are passed over, and the top bar's close button is next.
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_summon_something));
    EXPECT_EQ(guideMgr::getCurGuideId(), 44);
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    EXPECT_EQ(guideMgr::getShownStep(), 44);
    auto close = host::ui::seekWidgetByTag(topMenu::get(), topMenu::kCloseButtonTag);
    ASSERT_TRUE(close);
    EXPECT_TRUE(tool::getBoundingBoxInScreen(close.get(), false).containsPoint(guideMgr::getFingerPoint()));
    EXPECT_EQ(lettingGo(42), 1u);
    EXPECT_EQ(lettingGo(43), 0u) << "one line for the screen's steps";

    // The chain goes on from there as it always does: the close leads to the next battle's step.
    tap(guideMgr::getFingerPoint());
    frames(1);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_summon_something));
    EXPECT_EQ(guideMgr::getCurGuideId(), 50);

    // Routed to the stand-in again (a later login), the step lets go again without a second line.
    guideMgr::setCurGuideId(42);
    smgr::openScreen(g_common_ui_summon_something);
    frames(1);
    EXPECT_EQ(guideMgr::getCurGuideId(), 44);
    EXPECT_EQ(lettingGo(42), 1u);
}

TEST_F(GuideLetGo, AnOverlayWithoutItsWidgetOrWithItsPointerOffScreenLetsGoAfterAShortWait) {
    struct Case {
        const char* what;
        host::Rect rect;
    };
    const Case cases[] = {
        // A screen that finds no widget for its step points at the whole screen.
        {"the screen lacks widget 205", kit::visibleArea().rect()},
        {"the pointer stands off screen", {-99999, -99999, 1136, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gmgr::restartAccountManagers();
        smgr::removeGuideLayer();
        auto team = std::make_shared<RectScreen>("teamConfigLayer", c.rect);
        scene()->addChild(team, g_common_ui_team_config, g_common_ui_team_config);
        guideMgr::setCurGuideId(22);  // teamConfigLayer's widget 205; then a jump to step 30 on the home scene
        guideMgr::doLayerGuide(22);
        answerRecords();
        ASSERT_EQ(guideMgr::getShownStep(), 22);
        frames(60);  // a moment: the screen may still be arriving
        EXPECT_TRUE(smgr::checkGuiderLayerExist());
        frames(150);
        answerRecords();
        // The overlay went, the chain moved past the team screen's steps, and nothing holds the player.
        EXPECT_EQ(guideMgr::getCurGuideId(), 30);
        EXPECT_FALSE(smgr::checkGuiderLayerExist()) << "the home scene is not here to show step 30";
        EXPECT_EQ(lettingGo(22), 1u);
        team->removeFromParent();
        lines.clear();
    }
}

TEST_F(GuideLetGo, AnOverlayNoScreenMovedOnGoesAndTheStepWaitsForItsScreen) {
    auto team = std::make_shared<RectScreen>("teamConfigLayer", host::Rect{300, 300, 80, 40});
    scene()->addChild(team, g_common_ui_team_config, g_common_ui_team_config);
    guideMgr::setCurGuideId(51);
    guideMgr::doLayerGuide(51);
    ASSERT_EQ(guideMgr::getShownStep(), 51);
    // The tap moved the chain on to a screen that could not open.
    guideMgr::setCurGuideId(31);  // dungeonLayer (1010), not open
    frames(200);
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    EXPECT_EQ(guideMgr::getCurGuideId(), 31) << "the step waits for its screen";
    EXPECT_EQ(lettingGo(31), 1u);
}

TEST_F(GuideLetGo, NothingIsJudgedWhileAReplyIsAwaited) {
    auto team = std::make_shared<RectScreen>("teamConfigLayer", kit::visibleArea().rect());
    scene()->addChild(team, g_common_ui_team_config, g_common_ui_team_config);
    guideMgr::setCurGuideId(22);
    guideMgr::doLayerGuide(22);  // its record stays unanswered
    pump();
    frames(400);
    EXPECT_TRUE(smgr::checkGuiderLayerExist());
    EXPECT_EQ(guideMgr::getCurGuideId(), 22);
    answerRecords();
    frames(200);
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
}

}  // namespace
