// Routing a step to its screen, and the guide overlay: panel, finger and touch rules.
#include "fixture.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/ui/Widget.h"

namespace {

using LayerPriority::GUIDE_PRIORITY;
using LayerPriority::NOMAL_FUNC_POPUI_PRIORITY;
using LayerPriority::NOMAL_POPUI_PRIORITY;
using LayerPriority::NORMAL_UI_PRIORITY;

constexpr host::Rect kTarget{100, 100, 60, 40};

class GuideRouting : public GuideTest {};

TEST_F(GuideRouting, AStepReachesTheScreenStandingAtItsLayerId) {
    auto team = std::make_shared<CountingScreen>();
    scene()->addChild(team, g_common_ui_team_config, g_common_ui_team_config);
    guideMgr::setCurGuideId(22);  // bg_tag 1052
    guideMgr::doLayerGuide(22);
    EXPECT_EQ(team->guided, 1);

    // A layer that is not guide-aware, or no layer at all, is passed over.
    auto plain = host::Layer::create();
    scene()->addChild(plain, g_fight_resultWin_layer, g_fight_resultWin_layer);
    guideMgr::doLayerGuide(7);   // bg_tag 3503
    guideMgr::doLayerGuide(14);  // bg_tag 3698, not open
    EXPECT_EQ(team->guided, 1);

    // Another screen standing at the step's id is not the step's screen.
    auto other = std::make_shared<CountingScreen>("shopGoodsLayer");
    scene()->addChild(other, g_common_ui_confirm_item_dialog, g_common_ui_confirm_item_dialog);
    guideMgr::doLayerGuide(14);
    EXPECT_EQ(other->guided, 0);
}

TEST_F(GuideRouting, AScreenNotOpenChangesNothing) {
    auto standing = guideMgr::createNormalMaskLayer(
        kTarget, [] {}, true);
    smgr::addGuideLayer(standing);
    guideMgr::setCurGuideId(22);
    guideMgr::doLayerGuide(22);  // teamConfigLayer (1052) is not open
    pump();
    EXPECT_EQ(smgr::getUILayerByLayerId(g_common_ui_guide), standing);
    EXPECT_EQ(guideMgr::getCurGuideId(), 22);
    EXPECT_TRUE(net.sent.empty());
}

TEST_F(GuideRouting, AStepWithoutARowOrWithoutASceneRemovesTheOverlay) {
    smgr::addGuideLayer(guideMgr::createNormalMaskLayer(
        kTarget, [] {}, true));
    guideMgr::doLayerGuide(9999);
    EXPECT_FALSE(smgr::checkGuiderLayerExist());

    smgr::reset();
    guideMgr::doLayerGuide(40);  // no current scene: nothing to route to, nothing breaks
    EXPECT_EQ(smgr::getCurScene(), nullptr);
}

// The standing screens of the main scene show their steps on their own widgets.
TEST_F(GuideRouting, HomeMainMenuAndTopBarStepsReachTheirScreens) {
    homeLayer::initLayer();
    homeLayer::addRoleView();
    scene()->addChild(homeLayer::getForeLayer(), g_main_ui_homeLayer, g_main_ui_homeLayer);
    scene()->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
    scene()->addChild(topMenu::get(), g_common_ui_topmenu, g_common_ui_topmenu);

    struct Case {
        int step;
        host::NodePtr root;
    };
    const Case cases[] = {
        {3, homeLayer::getForeLayer()},  // bg_tag 200
        {20, mainmenuLayer::get()},      // bg_tag 206
        {16, topMenu::get()},            // bg_tag 3000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        smgr::removeGuideLayer();
        int tag = static_cast<int>((*guideMgr::getGuideInfoById(c.step))[DB_guide::col::widget_tag].integer());
        auto widget = host::ui::seekWidgetByTag(c.root, tag);
        if (!widget) {
            // The screen has no widget with the step's tag; give it one at a known place.
            widget = host::ui::Widget::create();
            widget->setTag(tag);
            widget->setContentSize({80, 30});
            widget->setPosition(400, 300);
            c.root->addChild(widget);
        }
        guideMgr::setCurGuideId(c.step);
        guideMgr::doLayerGuide(c.step);
        ASSERT_TRUE(smgr::checkGuiderLayerExist());
        host::Rect expected = tool::getBoundingBoxInScreen(widget.get(), false);
        EXPECT_EQ(guideMgr::getTapRect().origin.x, expected.origin.x);
        EXPECT_EQ(guideMgr::getTapRect().origin.y, expected.origin.y);
        EXPECT_EQ(guideMgr::getTapRect().size.width, expected.size.width);
    }
}

class GuideOverlay : public GuideTest {
protected:
    // Screens below the overlay (a function pop-up at -3, a stacked screen at 5) and the overlay
    // itself, for step 40, whose tap counts.
    void standUp() {
        funcPopup = std::make_shared<TouchProbe>(NOMAL_FUNC_POPUI_PRIORITY);
        screen = std::make_shared<TouchProbe>(NORMAL_UI_PRIORITY);
        scene()->addChild(screen, g_common_ui_bag, g_common_ui_bag);
        scene()->addChild(funcPopup, g_common_ui_exchange, g_common_ui_exchange);
        smgr::addGuideLayer(guideMgr::createMaskLayer(40, kTarget, [this] { ++taps; }));
    }
    std::shared_ptr<TouchProbe> funcPopup, screen;
    int taps = 0;
};

TEST_F(GuideOverlay, OnlyATouchBeginningInsideTheRectangleActsAndNothingBelowIsReached) {
    standUp();
    tap({10, 10});
    tap({kTarget.getMaxX() + 1, kTarget.getMidY()});
    EXPECT_EQ(taps, 0);

    touchBegan({kTarget.getMidX(), kTarget.getMidY()});
    EXPECT_EQ(taps, 1);  // at the beginning of the touch
    touchEnded({kTarget.getMidX(), kTarget.getMidY()});
    EXPECT_EQ(taps, 1);

    EXPECT_EQ(funcPopup->began, 0);
    EXPECT_EQ(screen->began, 0);
}

TEST_F(GuideOverlay, APopUpAboveStaysUsable) {
    standUp();
    auto dialog = std::make_shared<TouchProbe>(NOMAL_POPUI_PRIORITY);
    scene()->addChild(dialog, g_common_ui_dialog, g_common_ui_dialog);
    tap({kTarget.getMidX(), kTarget.getMidY()});
    EXPECT_EQ(dialog->began, 1);
    EXPECT_EQ(taps, 0);
    dialog->removeFromParent();
    tap({kTarget.getMidX(), kTarget.getMidY()});
    EXPECT_EQ(taps, 1);
}

TEST_F(GuideOverlay, AResetOverlayAnswersToTheNewRectangleAndCallback) {
    standUp();
    int newTaps = 0;
    constexpr host::Rect moved{500, 300, 40, 40};
    guideMgr::resetMaskLayer(41, moved, [&] { ++newTaps; });
    tap({kTarget.getMidX(), kTarget.getMidY()});
    tap({moved.getMidX(), moved.getMidY()});
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(newTaps, 1);
    EXPECT_EQ(overlay()->finger()->getPosition().x, moved.getMidX());
    EXPECT_EQ(overlay()->finger()->getPosition().y, moved.getMidY());
}

TEST_F(GuideOverlay, ACallbackMayRemoveTheOverlayFromInsideItsTouch) {
    smgr::addGuideLayer(guideMgr::createMaskLayer(40, kTarget, [this] {
        ++taps;
        smgr::removeGuideLayer();
    }));
    tap({kTarget.getMidX(), kTarget.getMidY()});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
}

TEST_F(GuideOverlay, WithoutACallbackATapInsideOnlyLogs) {
    auto below = std::make_shared<TouchProbe>(NORMAL_UI_PRIORITY);
    scene()->addChild(below, g_common_ui_bag, g_common_ui_bag);
    smgr::addGuideLayer(guideMgr::createMaskLayer(40, kTarget, nullptr));
    tap({kTarget.getMidX(), kTarget.getMidY()});
    EXPECT_TRUE(logged("callback is nil......."));
    EXPECT_EQ(below->began, 0);
}

TEST_F(GuideOverlay, CreatingRecordsTheStepAndResettingRecordsTheNewOne) {
    standUp();
    guideMgr::resetMaskLayer(170, kTarget, [] {});
    guideMgr::resetMaskLayer(9999, kTarget, [] {});  // no row: nothing recorded
    pump();
    net.reply(0, R"({"result":0})");
    pump();
    EXPECT_EQ(recordsSent(), (std::vector<int>{40, 170}));
}

TEST_F(GuideOverlay, TheBareOverlayAnswersToItsOwnRectangleAndRecordsNothing) {
    int bare = 0;
    constexpr host::Rect icon{700, 50, 80, 80};
    smgr::addGuideLayer(guideMgr::createNormalMaskLayer(
        icon, [&] { ++bare; }, true));
    auto layer = overlay();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->panel(), nullptr);
    EXPECT_EQ(layer->dimming(), nullptr);
    EXPECT_TRUE(layer->finger()->isVisible());
    EXPECT_EQ(layer->finger()->getPosition().x, icon.getMidX());

    // Another overlay's rectangle does not move this one's.
    guideMgr::resetMaskLayer(40, kTarget, [] {});
    tap({kTarget.getMidX(), kTarget.getMidY()});
    tap({icon.getMidX(), icon.getMidY()});
    EXPECT_EQ(bare, 1);

    smgr::addGuideLayer(guideMgr::createNormalMaskLayer(
        icon, [] {}, false));
    EXPECT_EQ(overlay()->finger(), nullptr);
    pump();
    EXPECT_EQ(recordsSent(), (std::vector<int>{40}));  // only the reset recorded
}

// The battle's bare pointer may still stand when the victory screen shows its step: the step's overlay
// takes its place, and a tap on the step's target leads on.
TEST_F(GuideOverlay, AScreenShowingItsStepReplacesABareOverlay) {
    int bare = 0, led = 0;
    smgr::addGuideLayer(guideMgr::createNormalMaskLayer(
        {700, 50, 80, 80}, [&] { ++bare; }, true));
    guideMgr::showMaskLayer(40, kTarget, [&] { ++led; });
    ASSERT_TRUE(overlay());
    EXPECT_TRUE(overlay()->leadsStep());
    tap({kTarget.getMidX(), kTarget.getMidY()});
    EXPECT_EQ(led, 1);
    tap({740, 90});
    EXPECT_EQ(bare, 0);

    // A standing step overlay is moved, not made again.
    auto standing = overlay();
    guideMgr::showMaskLayer(41, {300, 300, 50, 50}, [] {});
    EXPECT_EQ(overlay(), standing);
}

class GuidePanel : public GuideTest {};

TEST_F(GuidePanel, ANewPanelStandsAtTheDefaultAndAnUpdateMovesItToTheStepsPosition) {
    // Step 1: guider_posx 300, guider_posy 400, speaker 123, finger hidden.
    smgr::addGuideLayer(guideMgr::createMaskLayer(1, kTarget, [] {}));
    auto layer = overlay();
    ASSERT_TRUE(layer && layer->panel());
    float defaultX = host::Director::getInstance().getVisibleSize().width / 2;
    EXPECT_EQ(layer->panel()->getPosition().x, defaultX);
    EXPECT_EQ(layer->panel()->getPosition().y, GuideMaskLayer::kPanelHeight / 2);
    EXPECT_EQ(layer->panel()->getContentSize().width, GuideMaskLayer::kPanelWidth);
    EXPECT_EQ(layer->panel()->getContentSize().height, GuideMaskLayer::kPanelHeight);
    EXPECT_TRUE(layer->panel()->isVisible());
    EXPECT_TRUE(layer->dimming()->isVisible());
    EXPECT_FALSE(layer->finger()->isVisible());
    EXPECT_EQ(layer->speakerName()->getString(), "伙伴一二三");
    EXPECT_EQ(layer->speakerName()->getFontSize(), 23);
    EXPECT_EQ(layer->speakerText()->getString(), "点击这里，开始你的第一场战斗。");
    EXPECT_EQ(layer->speakerText()->getFontSize(), 25);
    EXPECT_EQ(layer->speakerText()->getDimensions().height, GuideMaskLayer::kPanelHeight - 80);
    ASSERT_TRUE(layer->portrait());
    EXPECT_EQ(layer->portrait()->getResourceName(), "Image/Game/Guide/half_123.png");
    // The line's area starts right of the portrait and ends 20 points inside the panel's right edge.
    float portraitRight = layer->portrait()->getBoundingBox().getMaxX();
    EXPECT_GT(layer->speakerText()->getBoundingBox().getMinX(), portraitRight);
    EXPECT_EQ(layer->speakerText()->getBoundingBox().getMaxX(), GuideMaskLayer::kPanelWidth - 20);
    EXPECT_GT(layer->speakerName()->getBoundingBox().getMinX(), portraitRight);

    guideMgr::resetMaskLayer(1, kTarget, [] {});
    EXPECT_EQ(layer->panel()->getPosition().x, 300);
    EXPECT_EQ(layer->panel()->getPosition().y, 400);

    // Step 30: default position (-5000), another speaker, finger shown.
    guideMgr::resetMaskLayer(30, kTarget, [] {});
    EXPECT_EQ(layer->panel()->getPosition().x, defaultX);
    EXPECT_EQ(layer->panel()->getPosition().y, GuideMaskLayer::kPanelHeight / 2);
    EXPECT_EQ(layer->speakerName()->getString(), "伙伴一零八");
    EXPECT_EQ(layer->portrait()->getResourceName(), "Image/Game/Guide/half_108.png");
    EXPECT_EQ(layer->speakerText()->getString(), "做得好！继续前进。");
    EXPECT_TRUE(layer->finger()->isVisible());

    // Step 3 hides the panel and the dimming.
    guideMgr::resetMaskLayer(3, kTarget, [] {});
    EXPECT_FALSE(layer->panel()->isVisible());
    EXPECT_FALSE(layer->dimming()->isVisible());
}

TEST_F(GuidePanel, TheFingerPulsesForEverAtTheRectanglesCentre) {
    smgr::addGuideLayer(guideMgr::createMaskLayer(40, kTarget, [] {}));  // arrow_show 0
    guideMgr::resetMaskLayer(41, kTarget, [] {});                        // arrow_show 1
    auto layer = overlay();
    EXPECT_TRUE(layer->finger()->isVisible());
    EXPECT_EQ(layer->finger()->getPosition().x, kTarget.getMidX());
    EXPECT_EQ(layer->finger()->getPosition().y, kTarget.getMidY());
    EXPECT_LT(layer->hand()->getPositionX(), layer->ring()->getPositionX());
    frames(42);  // 0.7 s: the first half of each pulse
    EXPECT_NEAR(layer->hand()->getScale(), 0.6666f, 0.02f);
    EXPECT_NEAR(layer->ring()->getScale(), 1.5f, 0.02f);
    frames(42);
    EXPECT_NEAR(layer->hand()->getScale(), 1.0f, 0.02f);
    EXPECT_NEAR(layer->ring()->getScale(), 1.0f, 0.02f);
    frames(42 * 10);
    EXPECT_EQ(layer->hand()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(layer->ring()->getNumberOfRunningActions(), 1u);
}

TEST_F(GuidePanel, ANewOverlayShowsPanelDimmingAndFingerByTheStepsFlags) {
    struct Case {
        int step;
        bool panel;   // guider_show
        bool finger;  // arrow_show
    };
    const Case cases[] = {{1, true, false}, {3, false, true}, {30, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        smgr::addGuideLayer(guideMgr::createMaskLayer(c.step, kTarget, [] {}));
        auto layer = overlay();
        ASSERT_TRUE(layer && layer->panel() && layer->dimming());
        EXPECT_EQ(layer->panel()->isVisible(), c.panel);
        EXPECT_EQ(layer->dimming()->isVisible(), c.panel);
        EXPECT_EQ(layer->finger()->isVisible(), c.finger);
        EXPECT_EQ(layer->finger()->getPosition().x, kTarget.getMidX());
    }
}

// Writes a guide table with these rows in place of the shipped one (released, so the next read loads it).
void useGuideTable(const std::filesystem::path& dir, const std::string& rows) {
    auto data = dir / "qmCache" / "Scripts" / "data";
    std::filesystem::create_directories(data);
    host::FileUtils::writeStringToFile(
        R"({"keys":["id","step_id","for_record","guider_text","guider_posx","guider_posy","guider_dir","arrow_dir",)"
        R"("guider_show","arrow_show","widget_tag","bg_tag","bg_class","widget_reset_pos","guider_career_id","guide_jump"],)"
        "\"rows\":[" +
            rows + "]}",
        (data / "DB_guide.json").string());
    DB_guide::release();
}

// A small guide table in place of the shipped one, with a step whose speaker has no row.
class GuideSpeaker : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        useGuideTable(dir, R"([1,1,0,"第一句",-5000,-5000,1,1,1,1,0,200,"homeLayer",0,9999,0],
[2,2,0,"第二句",-5000,-5000,1,1,1,1,0,200,"homeLayer",0,123,0],
[3,3,0,"第三句",-5000,-5000,1,1,1,1,0,200,"homeLayer",0,9999,0])");
    }
    void TearDown() override {
        DB_guide::release();  // the next test reads the shipped table again
        GuideTest::TearDown();
    }
};

TEST_F(GuideSpeaker, ASpeakerWithoutARowShowsTheDefaultNameOnlyOnTheFirstBuild) {
    smgr::addGuideLayer(guideMgr::createMaskLayer(1, kTarget, [] {}));
    auto layer = overlay();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->speakerName()->getString(), GuideMaskLayer::kDefaultSpeakerName);
    EXPECT_EQ(layer->portrait(), nullptr);
    // Without a portrait the line has the panel's width but 40 points.
    EXPECT_EQ(layer->speakerText()->getDimensions().width, GuideMaskLayer::kPanelWidth - 40);

    guideMgr::resetMaskLayer(2, kTarget, [] {});
    EXPECT_EQ(layer->speakerName()->getString(), "伙伴一二三");
    ASSERT_TRUE(layer->portrait());

    // An update to a speaker without a row keeps the one shown, with the new line.
    guideMgr::resetMaskLayer(3, kTarget, [] {});
    EXPECT_EQ(layer->speakerName()->getString(), "伙伴一二三");
    EXPECT_TRUE(layer->portrait());
    EXPECT_EQ(layer->speakerText()->getString(), "第三句");
}

}  // namespace

// Steps that measure their widget with the 960 x 640 offset, on a standing part and on the common
// dialog, beside the same steps without it.
class GuideResetPos : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        useGuideTable(dir, R"([1,1,0,"",-5000,-5000,1,1,0,1,503,206,"mainMenu",0,123,0],
[2,2,0,"",-5000,-5000,1,1,0,1,503,206,"mainMenu",1,123,0],
[3,3,0,"",-5000,-5000,1,1,0,1,100,3999,"commonDialog",0,123,0],
[4,4,0,"",-5000,-5000,1,1,0,1,100,3999,"commonDialog",1,123,0])");
        auto& director = host::Director::getInstance();
        savedDesign = director.getDesignResolutionSize();
        director.setDesignResolutionSize(1136, 768);
        tool::load();
    }
    void TearDown() override {
        host::Director::getInstance().setDesignResolutionSize(savedDesign.width, savedDesign.height);
        tool::load();
        DB_guide::release();  // the next test reads the shipped table again
        GuideTest::TearDown();
    }
    host::Size savedDesign;
};

TEST_F(GuideResetPos, ARowThatSetsItOffsetsTheTapRectangleByTheDesignDifference) {
    scene()->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
    const host::Vec2 offset{(1136 - 960) / 2.0f, (768 - 640) / 2.0f};
    struct Case {
        int step;
        bool reset;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.step);
        smgr::removeGuideLayer();
        guideMgr::setCurGuideId(c.step);
        host::NodePtr widget;
        std::shared_ptr<host::Node> dialog;
        if (c.step <= 2) {
            widget = host::ui::seekWidgetByTag(mainmenuLayer::get(), 503);
            guideMgr::doLayerGuide(c.step);
        } else {
            smgr::openScreen(g_common_ui_dialog, "提示", "", std::function<void()>{}, false);
            widget = host::ui::seekWidgetByTag(smgr::getUILayerByLayerId(g_common_ui_dialog).get(), 100);
        }
        ASSERT_TRUE(widget);
        ASSERT_TRUE(smgr::checkGuiderLayerExist());
        host::Rect plain = tool::getBoundingBoxInScreen(widget.get(), false);
        host::Vec2 want = c.reset ? plain.origin + offset : plain.origin;
        EXPECT_EQ(guideMgr::getTapRect().origin, want);
        EXPECT_EQ(guideMgr::getTapRect().size, plain.size);
        smgr::removeLayerByTag(g_common_ui_dialog);
    }
}
