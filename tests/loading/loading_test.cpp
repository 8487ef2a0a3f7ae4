// The loading screen: sheet shares, the hand-over after the hold, the battle road with its dialogue or
// entrance and time scale, the hidden variant, touches, and the roads that must never strand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/ui/Drama/DungeonDramaLayer.h"
#include "host/Director.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/ImageView.h"
#include "host/ui/Layout.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/Text.h"
#include "loading/fixture.h"

namespace {

// The campaign stage with that section id (chapter * 100 + stage) in the normal difficulty.
void selectStage(int sectionId) {
    // Splits the id in two: 103 gives chapter 1 and stage 3, 9999 gives 99 and 99, and 0 gives 0
    // and 0, which the tests use for having no stage.
    dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
    dungeonMgr::setSelectedChapterIdx(sectionId / 100);
    dungeonMgr::setSectionId(sectionId % 100);
}

// The order is the loading order. With six sheets the k-th share is 100 * k / 6 with the fraction
// dropped, hence 16, 33, 50, 66, 83 and 100 in the tests. The first and last entries are also
// picked out by position in the failed-images test.
const std::vector<std::string> kLoginSheetImages = {
    "Image/Common/OutputCommon_01.png",      "Image/Fight/FightMenuUI/zdui.png",
    "Image/Login/OutputDengluUI.png",        "Image/Login/OutputgonggaoUI.png",
    "Image/Icon/Icon/OutputIconHead_01.png", "Image/Game/MailBox/OutputYouxiangUI.png",
};

// A layer with a touch handler that counts the touches it is offered.
struct TouchProbe {
    // The handler below captures this, so a probe has to stay alive and at its address while
    // touches are being sent. The z order and priority are left to the caller, as they decide
    // whether the probe is asked before the loading screen.
    std::shared_ptr<host::Layer> layer = host::Layer::create();
    int began = 0;
    TouchProbe(host::Scene* scene, int z, int priority) {
        layer->registerScriptTouchHandler(
            [this](host::TouchPhase phase, host::Vec2) {
                // A tap sends a began and an ended phase; counting the first alone makes one tap
                // add one.
                if (phase == host::TouchPhase::Began) ++began;
                return true;
            },
            priority, true);
        layer->setTouchEnabled(true);
        scene->addChild(layer, z);
    }
};

// The opening battle's textures in loading order: the animations 1001 and 1037, then each fighter's
// normal and transformed sheets.
// The opening battle's sheets: every animation of the battle (the two every battle plays first, then
// the effects of its fighters' skills), then each fighter's two sheets in position order.
std::vector<std::string> openingBattleTextures() {
    // The animation ids come from the live battle lists, so call this after LoadFightNeedRes and
    // before the battle starts, because the start empties them. An id without a table row adds
    // nothing.
    std::vector<std::string> out;
    for (int aniId : fightMgr::GetFightResList())
        if (auto row = DB_AnimationList::getDataById(aniId))
            for (const auto& path : (*row)[DB_AnimationList::col::resPath].list()) out.emplace_back(path);
    // The order within each pair matters, normal sheet before transformed one, since the result is
    // compared element by element with the screen's own list.
    for (int look : {101, 104, 107, 110, 113}) {
        std::string id = std::to_string(look);
        out.push_back("Ani/Role/role" + id + "/role" + id + ".png");
        out.push_back("Ani/Role/role" + id + "t/role" + id + "t.png");
    }
    for (int look : {506, 507, 508, 509, 510}) {  // their transformed sheets are "nil"
        std::string id = std::to_string(look);
        out.push_back("Ani/Role/monster" + id + "/monster" + id + ".png");
    }
    return out;
}

// Sends a complete tap, so no touch is left open when a test taps a second time.
void tapCentre() {
    auto& touches = host::Director::getInstance().getTouchDispatcher();
    touches.touchBegan({568, 320});
    touches.touchEnded({568, 320});
}

}  // namespace

TEST_F(LoadingTest, LoginSheetsShowTheirSharesAndHandOverHalfASecondAfterTheLast) {
    // The images must exist before the screen opens, because the first share is already on show
    // when open returns.
    for (auto& image : kLoginSheetImages) putPng(image);
    host::Scene* before = scene();

    auto layer = open(g_scene_type_login);
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->isFightVariant());
    EXPECT_EQ(layer->getText(), "正在加载资源.....16%");

    // runToHold notes the current share before its first step, so the 16 seen above is the first
    // entry here as well.
    EXPECT_EQ(runToHold(layer), (std::vector<int>{16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(layer->getText(), "正在加载资源.....100%");
    // Every sheet's image was loaded, one at a time, from the sheet's path with ".png".
    for (auto& image : kLoginSheetImages)
        EXPECT_TRUE(host::TextureCache::getInstance().getTextureForKey(image)) << image;

    step(27);  // 0.45 s into the hold
    EXPECT_EQ(scene(), before);
    EXPECT_TRUE(layer->getParent());
    // Brings the hold to 33 frames, 0.55 s. The two checks thus bracket the half second: nothing
    // has changed at 0.45 s, and the scene has changed by 0.55 s.
    step(6);
    EXPECT_NE(scene(), before) << "the login scene is built after the hold";
    EXPECT_TRUE(smgr::checkLayerExist(g_menu_ui_Server_List));
}

// The bar moves by count and not by file size. Of 64 sheets the first gives 100 / 64 = 1 and the
// 32nd 50; of 34 the first gives 100 / 34 = 2 and the 17th 50.
TEST_F(LoadingTest, MainAndStorySheetsShareTheBarByTheirCount) {
    struct Case {
        int sceneType;
        std::size_t sheets;
        std::size_t middle;  // position from 1
        int first, atMiddle;
    };
    for (const Case& c : {Case{g_scene_type_main, 64, 32, 1, 50}, Case{g_scene_type_drama, 34, 17, 2, 50}}) {
        SCOPED_TRACE(c.sceneType);
        // runToHold stops while the screen is still holding, so the first round's screen is still
        // there when the second begins.
        smgr::removeLayerByTag(g_common_ui_loading);
        auto layer = open(c.sceneType);
        ASSERT_TRUE(layer);
        auto seen = runToHold(layer);
        // With fewer than 100 sheets each step adds more than one percent, so no two shares read
        // the same. runToHold records a share when the text changes, which makes the number of
        // entries equal the number of sheets.
        ASSERT_EQ(seen.size(), c.sheets);
        EXPECT_EQ(seen.front(), c.first);
        EXPECT_EQ(seen[c.middle - 1], c.atMiddle);
        EXPECT_EQ(seen.back(), 100);
    }
}

TEST_F(LoadingTest, BattleTexturesAreListedAnimationsFirstThenEachFightersTwoSheets) {
    // SetUp released the battle lists, so the battle has to be set up and its resources collected
    // before opening. Otherwise the screen would take the road of an empty battle.
    fightMgr::initDramInfo();
    fightMgr::LoadFightNeedRes();
    auto layer = open(g_scene_type_fight);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->isFightVariant());

    // Taken before the screen runs, while the lists it reads are still filled.
    auto textures = openingBattleTextures();
    EXPECT_EQ(textures.front(), "Ani/effect/effect1001/effect1001_01.png");
    EXPECT_EQ(layer->getResTab(), textures);

    // The sheets among them (an animation's frames) load as sheets: their image, then their frames.
    std::vector<std::string> sheets;
    for (const auto& t : textures)
        if (t.ends_with(".plist")) sheets.push_back(t);
    // Keeps the frame check at the end from passing over an empty list.
    ASSERT_FALSE(sheets.empty());
    EXPECT_EQ(layer->getPercent(), int(100 / textures.size()));  // 1 of them
    runToHold(layer);
    // 31 frames are just over the half-second hold, so the battle has started by now.
    step(31);
    EXPECT_FALSE(shown());
    EXPECT_EQ(entrances, 1);
    EXPECT_FALSE(logged("battle texture failed"));
    for (const auto& sheet : sheets) {
        // "Ani/effect/effect1082.plist" holds "Ani/effect/effect1082/effect1082_01.png" onward.
        std::string stem = sheet.substr(0, sheet.size() - 6);
        std::string first = stem + "/" + stem.substr(stem.rfind('/') + 1) + "_01.png";
        EXPECT_TRUE(host::SpriteFrameCache::getInstance().getSpriteFrameByName(first)) << first;
    }
    // The start of the battle drops both lists; the later battle tests rely on the same hand-over.
    EXPECT_TRUE(fightMgr::GetFightResList().empty() && fightMgr::getRoleResList().empty());
}

TEST_F(LoadingTest, CachedBattleShowsAHundredAtOnceAndStartsHalfASecondLater) {
    fightMgr::initDramInfo();
    fightMgr::LoadFightNeedRes();
    // Every texture of the battle already cached (a sheet's under its image's name).
    auto texture = host::TextureCache::getInstance().addImage(putPng("cached.png"));
    ASSERT_TRUE(texture);
    // The path is a copy, so the ending can be swapped in place: "effect1082.plist" is cached as
    // "effect1082.png".
    for (auto path : openingBattleTextures()) {
        if (path.ends_with(".plist")) path.replace(path.size() - 6, 6, ".png");
        host::TextureCache::getInstance().addTexture(path, texture);
    }

    auto layer = open(g_scene_type_fight);
    ASSERT_TRUE(layer);
    // With nothing left to load, the screen reaches its last share and begins the hold inside
    // open, before a single frame has run.
    EXPECT_EQ(layer->getPercent(), 100);
    EXPECT_EQ(layer->getText(), "正在加载资源.....100%");
    EXPECT_TRUE(layer->isHolding());
    EXPECT_EQ(host::TextureCache::getInstance().getPendingAsyncCount(), 0u);

    step(27);
    EXPECT_EQ(entrances, 0);
    EXPECT_TRUE(shown());
    step(6);
    EXPECT_EQ(entrances, 1);
    EXPECT_FALSE(shown());
}

TEST_F(LoadingTest, EmptyBattleStartsHalfASecondAfterOpeningWithoutAPercentage) {
    auto layer = open(g_scene_type_fight);  // no battle resources collected
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->getResTab().empty());
    // Without textures there is no share to work out, so the text stays empty instead of jumping
    // to 100 as in the cached battle.
    EXPECT_EQ(layer->getText(), "");
    step(27);
    EXPECT_EQ(entrances, 0);
    EXPECT_EQ(layer->getText(), "");
    step(6);
    EXPECT_EQ(entrances, 1);
    EXPECT_FALSE(shown());
}

TEST_F(LoadingTest, BattleRunsAtTimeScaleTwoUnderAutomaticFighting) {
    auto& scheduler = host::Director::getInstance().getScheduler();
    for (bool autoFight : {true, false}) {
        SCOPED_TRACE(autoFight);
        // Starts each round from the opposite speed, 1 before automatic fighting and 2 before
        // manual, so the final check fails if the battle start leaves the scale alone.
        scheduler.setTimeScale(autoFight ? 1.0f : 2.0f);
        fightMgr::setGlobalAutoFight(autoFight);
        auto layer = open(g_scene_type_fight);
        ASSERT_TRUE(layer);
        // No resources were collected, so the hold begins at once, and 40 frames carry the screen
        // past its 30.
        step(40);
        ASSERT_FALSE(shown());
        EXPECT_EQ(scheduler.getTimeScale(), autoFight ? 2.0f : 1.0f);
    }
}

TEST_F(LoadingTest, FirstClearOfAStoryStageOpensItsDialogueInsteadOfTheEntrance) {
    struct Case {
        int fightKind, stage, clearedNormal;
        int dialogue;  // 0: the fighters enter
    };
    // The dialogue opens for a campaign fight whose stage lies above the highest one cleared: 103
    // against 102 opens it, 103 against 103 does not. In "3|4" the first number is the opening
    // dialogue and the second the closing one, with 0 for none.
    const Case cases[] = {
        {g_Dungeon_Type_Normal, 103, 102, 3},  // "3|4", not yet cleared
        {g_Dungeon_Type_Normal, 101, 0, 1},    // "1|0"
        {g_Dungeon_Type_Normal, 103, 103, 0},  // cleared already
        {g_Dungeon_Type_Drama, 103, 0, 0},     // not a campaign fight
        {g_Dungeon_Type_Normal, 9999, 0, 0},   // no such stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // The dialogue of the round before would otherwise still be found by its layer id and be
        // taken for this round's.
        smgr::removeLayerByTag(g_common_ui_dungeonDrama);
        // The fixture's count runs on through the whole test, so each round starts it again from
        // zero.
        entrances = 0;
        dungeonMgr::setDungeonType(c.fightKind);
        selectStage(c.stage);
        dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, c.clearedNormal);
        ASSERT_TRUE(open(g_scene_type_fight));
        step(40);
        ASSERT_FALSE(shown());
        auto dialogue =
            std::dynamic_pointer_cast<dungeonDramaLayer>(smgr::getUILayerByLayerId(g_common_ui_dungeonDrama));
        if (c.dialogue > 0) {
            ASSERT_TRUE(dialogue);
            EXPECT_EQ(dialogue->getDialogueId(), c.dialogue);
            EXPECT_TRUE(dialogue->isOpening());
            // Dialogue and entrance exclude each other here: while the opening dialogue stands,
            // the fighters have not been told to enter.
            EXPECT_EQ(entrances, 0);
        } else {
            EXPECT_FALSE(dialogue);
            EXPECT_EQ(entrances, 1);
        }
    }
}

TEST_F(LoadingTest, StageDialogueAndBackgroundComeFromTheStageRow) {
    struct Case {
        int stage, clearedNormal;
        int opening, closing, background;
    };
    // Clearing a stage takes away its dialogues but not its background: 103 keeps 121 in both
    // rows. Stage 0 has no row, yet still gets background 120.
    const Case cases[] = {
        {101, 0, 1, 0, 124}, {103, 102, 3, 4, 121}, {103, 200, 0, 0, 121},  // cleared: no dialogue either way
        {102, 0, 2, 0, 120}, {0, 0, 0, 0, 120},                             // no stage
    };
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        selectStage(c.stage);
        dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, c.clearedNormal);
        // The flag picks the side: true asks for the opening dialogue, false for the closing one.
        EXPECT_EQ(dungeonMgr::CheckHasBeginDrama(true), c.opening);
        EXPECT_EQ(dungeonMgr::CheckHasBeginDrama(false), c.closing);
        EXPECT_EQ(dungeonMgr::getCurDungeonSceneId(), c.background);
    }
}

// The counterpart of the next test: while the next scene type is still the story, a hidden screen
// loads the sheets and leaves, and the running scene stays.
TEST_F(LoadingTest, HiddenStoryLoadingTakesNoTouchesAndRemovesItselfWithoutChangingScene) {
    TouchProbe below(scene(), 100, 0);
    host::Scene* before = scene();

    auto layer = open(g_scene_type_drama, true);
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->isVisible());
    // Sent right after opening, while the hidden screen is still on the scene, so the probe's
    // count shows that the screen did not take the touch.
    tapCentre();
    EXPECT_EQ(below.began, 1) << "the hidden screen lets touches through";

    runToHold(layer);
    step(31);
    EXPECT_FALSE(shown());
    EXPECT_EQ(scene(), before);
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_drama);
}

TEST_F(LoadingTest, HiddenStoryLoadingHandsOverWhenTheRoadTurnsMeanwhile) {
    host::Scene* before = scene();
    auto layer = open(g_scene_type_drama, true);
    ASSERT_TRUE(layer);
    // Lets the story loading get under way, so the change below arrives in the middle of it.
    step(5);
    smgr::setNextSceneId(g_scene_type_main);  // the cut-scene was skipped
    auto seen = runToHold(layer);
    // The main scene's own sheets are loaded, from its first.
    ASSERT_FALSE(seen.empty());
    // The story's shares start at 2 (100 / 34), so the main scene's first share of 1 differs from
    // whatever was showing and gets an entry of its own.
    EXPECT_EQ(seen.size(), 1 + 64u);  // the share showing when the road turned, then 64 sheets
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen.back(), 100);
    step(31);
    // A hidden screen does change the scene once the next type is no longer the one it was opened
    // for.
    EXPECT_NE(scene(), before);
}

TEST_F(LoadingTest, ShownLoadingSwallowsEveryTouchBelowIt) {
    // The two probes differ in both z order and priority, so neither a plain screen nor a pop-up
    // with a more urgent priority gets the tap.
    TouchProbe screen(scene(), 1000, 0);
    TouchProbe popUp(scene(), 3999, -5);
    ASSERT_TRUE(open(g_scene_type_login));
    tapCentre();
    EXPECT_EQ(screen.began, 0);
    EXPECT_EQ(popUp.began, 0);
}

TEST_F(LoadingTest, TheWaitingSpinnerOverTheLoadingScreenTakesTheTouch) {
    // Whichever opened first, a touch reaches the spinner before anything just above the loading screen.
    for (bool spinnerFirst : {true, false}) {
        SCOPED_TRACE(spinnerFirst ? "spinner first" : "loading screen first");
        if (spinnerFirst) smgr::openScreen(g_common_waiting);
        ASSERT_TRUE(open(g_scene_type_login));
        if (!spinnerFirst) smgr::openScreen(g_common_waiting);
        ASSERT_TRUE(smgr::checkLayerExist(g_common_waiting));
        // A priority one below the loading screen's puts the probe ahead of it, as lower numbers
        // are asked first. What can keep a tap from the probe is therefore the spinner.
        TouchProbe aboveLoading(scene(), 3998, LayerPriority::LOAD_LAYER_PRIORITY - 1);
        tapCentre();
        EXPECT_EQ(aboveLoading.began, 0);
        // With the spinner gone the same probe receives the tap, which shows that the zero above
        // was the spinner's doing and not an unreachable probe.
        smgr::removeWaitingLayer();
        tapCentre();
        EXPECT_EQ(aboveLoading.began, 1);
        // The handler refers to the probe, which ends with this round, so its layer has to leave
        // the scene first.
        aboveLoading.layer->removeFromParent();
        smgr::removeLoadingLayer();
    }
}

TEST_F(LoadingTest, FailedImagesAndMissingSheetListsDoNotStrandThePlayer) {
    // Only the first and last login sheet images load; the others are damaged.
    putPng(kLoginSheetImages.front());
    putPng(kLoginSheetImages.back());
    // Skips the first and last entries, leaving the four in between with text in place of an
    // image.
    for (std::size_t i = 1; i + 1 < kLoginSheetImages.size(); ++i)
        ASSERT_TRUE(
            host::FileUtils::writeStringToFile("not an image", (dir / "qmCache" / kLoginSheetImages[i]).string()));
    host::Scene* before = scene();
    auto layer = open(g_scene_type_login);
    // A failed image counts as finished, so the shares are the same as when all six load, and the
    // hold is still reached.
    EXPECT_EQ(runToHold(layer), (std::vector<int>{16, 33, 50, 66, 83, 100}));
    EXPECT_TRUE(logged("sheet image failed"));
    step(31);
    EXPECT_NE(scene(), before);

    // A scene type without sheets holds and goes on, and leaves even when no scene is built for it.
    smgr::removeLayerByTag(g_common_ui_loading);
    // Type 77 has no sheet list, so the screen goes straight to the hold without text, like the
    // empty battle.
    auto bare = open(77);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(logged("no sprite sheets"));
    EXPECT_EQ(bare->getText(), "");
    step(31);
    EXPECT_FALSE(shown());
}

TEST_F(LoadingTest, BattleEngineListensForTheStartOfBattleOnce) {
    fightMgr::init();
    fightMgr::init();
    // Calling init again must not add a second listener, or one start of battle would be handled
    // twice.
    EXPECT_EQ(eventmgr::listenerCount(g_Event_Start_Fight), 1u);
}

TEST_F(LoadingTest, EachVariantStandsItsArtAtItsHeights) {
    struct Case {
        int sceneType;
        const char* frame;
        const char* fill;
        // Height of the bar's centre above the bottom of the visible area.
        float barY;
    };
    const Case cases[] = {
        {g_scene_type_login, "Image/Game/Loading/ui_dl_loading_01.png", "Image/Game/Loading/ui_dl_loading_02.png", 50},
        {g_scene_type_fight, "Image/Game/Loading/ui_zdks_loading_01.png", "Image/Game/Loading/ui_zdks_loading_02.png",
         70},
    };
    auto& director = host::Director::getInstance();
    host::Size vs = director.getVisibleSize();
    host::Vec2 origin = director.getVisibleOrigin();
    float cx = origin.x + vs.width / 2;
    // Compares the tail, so a directory put in front of the image path does not matter.
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    // Where a node stands on the screen, and its rectangle there.
    auto worldAt = [](const host::Node& n) { return n.getParent()->convertToWorldSpace(n.getPosition()); };
    auto worldBox = [](const host::Node& n) {
        // The box is in the parent's coordinates. Converting both corners, and not just the
        // origin, carries any scaling of the parents into the size.
        host::Rect box = n.getBoundingBox();
        host::Vec2 lo = n.getParent()->convertToWorldSpace(box.origin);
        host::Vec2 hi = n.getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return host::Rect{lo, {hi.x - lo.x, hi.y - lo.y}};
    };
    for (const Case& c : cases) {
        // All art is written before either screen opens. The width of 400 is what the fill's
        // expected left end and width below are based on.
        putPng(c.frame, 400, 20);
        putPng(c.fill, 400, 20);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneType);
        smgr::removeLayerByTag(g_common_ui_loading);
        auto layer = open(c.sceneType);
        ASSERT_TRUE(layer);
        auto widget = [&](int tag) { return host::ui::seekWidgetByTag(layer, tag); };
        auto frame = std::dynamic_pointer_cast<host::ui::ImageView>(widget(loadingLayer::kBarFrameTag));
        auto bar = std::dynamic_pointer_cast<host::ui::LoadingBar>(widget(loadingLayer::kBarTag));
        auto plate = widget(loadingLayer::kPlateTag);
        auto text = std::dynamic_pointer_cast<host::ui::Text>(widget(loadingLayer::kTextTag));
        ASSERT_TRUE(frame && bar && plate && text);
        EXPECT_TRUE(endsWith(frame->getTextureFile(), c.frame)) << frame->getTextureFile();
        EXPECT_TRUE(endsWith(bar->getTextureFile(), c.fill)) << bar->getTextureFile();
        EXPECT_EQ(worldAt(*frame), host::Vec2(cx, origin.y + c.barY));
        // The fill shows its left share from the bar's left end: 16 % of 400 for the first login sheet.
        ASSERT_TRUE(bar->getRenderer());
        host::Rect fill = worldBox(*bar->getRenderer());
        // The bar is centred on cx and 400 wide, so its left end is 200 to the left, whatever
        // share is filled.
        EXPECT_FLOAT_EQ(fill.origin.x, cx - 200);
        // The login screen shows 16 percent, and 400 * 0.16 = 64. The battle here has no collected
        // resources and so no share, which leaves the fill at 0.
        EXPECT_FLOAT_EQ(fill.size.width, c.sceneType == g_scene_type_fight ? 0 : 64);
        EXPECT_FLOAT_EQ(fill.getMidY(), origin.y + c.barY);
        // The plate keeps 70 above the bar in both variants: 120 from the bottom for login and 140
        // for battle.
        EXPECT_EQ(worldAt(*plate), host::Vec2(cx, origin.y + c.barY + 70));
        EXPECT_EQ(worldAt(*text), worldAt(*plate));
        EXPECT_EQ(text->getString(), layer->getText());
        EXPECT_EQ(text->getFontName(), "arial");
        EXPECT_FLOAT_EQ(text->getFontSize(), 26);
        auto backdrop = widget(loadingLayer::kBackdropTag);
        ASSERT_TRUE(backdrop);
        if (c.sceneType == g_scene_type_fight) {
            auto shade = std::dynamic_pointer_cast<host::ui::Layout>(backdrop);
            ASSERT_TRUE(shade);
            EXPECT_EQ(shade->getBackGroundColor(), (host::Color3B{0, 0, 0}));
            // 194 of 255 is about 76 percent black, so the scene behind still shows faintly; the
            // other variant covers it with a picture.
            EXPECT_EQ(shade->getBackGroundColorOpacity(), 194);
            EXPECT_EQ(worldBox(*shade), (host::Rect{origin, vs}));
        } else {
            auto picture = std::dynamic_pointer_cast<host::ui::ImageView>(backdrop);
            ASSERT_TRUE(picture);
            EXPECT_TRUE(endsWith(picture->getTextureFile(), "Image/Scene_tiantingzhizhong.jpg"));
            EXPECT_EQ(worldAt(*picture), host::Vec2(cx, origin.y + vs.height / 2));
        }
    }
}

TEST_F(LoadingTest, DamagedLayoutsLeaveBothVariantsLoadingAndHandingOver) {
    // The reader gives a missing file the same empty panel as one that is not JSON.
    for (const char* text : {kLayoutWithoutWidgets, "{ not a layout"}) {
        SCOPED_TRACE(text);
        // Both variants' layouts are replaced, since each round opens the login screen and then
        // the battle.
        for (const char* file : {loadingLayer::kSceneLayoutFile, loadingLayer::kFightLayoutFile})
            replaceLayout(file, text);
        // Empties the captured log, so a message from the first layout cannot satisfy the check
        // for the second.
        lines.clear();
        host::Scene* before = scene();
        auto layer = open(g_scene_type_login);
        ASSERT_TRUE(layer);
        EXPECT_TRUE(logged("layout lacks its bar or its text"));
        // The text and the shares are kept by the layer itself, so they go on without a bar or
        // text widget to show them.
        EXPECT_EQ(layer->getText(), "正在加载资源.....16%");
        EXPECT_EQ(runToHold(layer), (std::vector<int>{16, 33, 50, 66, 83, 100}));
        step(31);
        EXPECT_NE(scene(), before) << "the next scene is built after the hold";

        smgr::removeLayerByTag(g_common_ui_loading);
        entrances = 0;
        ASSERT_TRUE(open(g_scene_type_fight));
        step(40);
        EXPECT_FALSE(shown());
        EXPECT_EQ(entrances, 1) << "the fighters still enter";
    }
}

TEST_F(LoadingTest, BattleEntranceComesBeforeTheListsAreDroppedTheScreenLeavesAndTheSpeedIsSet) {
    auto& scheduler = host::Director::getInstance().getScheduler();
    // Automatic fighting makes the final speed 2, which can be told apart from the 1 expected
    // during the event; the lists are filled so that dropping them can be noticed.
    fightMgr::setGlobalAutoFight(true);
    fightMgr::initDramInfo();
    fightMgr::LoadFightNeedRes();
    struct Seen {
        bool screen = false, lists = false;
        float timeScale = 0;
    };
    std::vector<Seen> seen;
    // Registered under a key of its own, beside the fixture's counting listener. It takes its
    // snapshot inside the event, the one moment at which the order of the steps can be seen.
    eventmgr::registerEvent(g_Event_FightRole_Enter, &seen, [&](const EventArgs&) {
        seen.push_back({shown() != nullptr, !fightMgr::GetFightResList().empty() && !fightMgr::getRoleResList().empty(),
                        scheduler.getTimeScale()});
    });
    auto layer = open(g_scene_type_fight);
    ASSERT_TRUE(layer);
    runToHold(layer);
    step(40);
    // One entry means the fighters were told to enter once, and it also guards the indexing below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].screen) << "the screen still stands while the fighters are told to enter";
    EXPECT_TRUE(seen[0].lists) << "the battle's lists are dropped after the entrance event";
    EXPECT_EQ(seen[0].timeScale, 1.0f) << "the speed is set last";
    EXPECT_FALSE(shown());
    EXPECT_TRUE(fightMgr::GetFightResList().empty());
    EXPECT_EQ(scheduler.getTimeScale(), 2.0f);
}
