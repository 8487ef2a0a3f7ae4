// The battle's screens in the desktop window: the controls over a battle (portraits, toggle, wave bar
// and round plate), the start banner and a transformation cut-in above them, the victory and defeat
// screens over the dimmed battle, and the duel simulator's boxes.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "fight/fixture.h"
#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/fight/roleStatePresenter.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/state/messageDispatcher.h"
#include "game/ui/Fight/UIFightLayer.h"
#include "game/ui/Fight/UIFightMenuLayer.h"
#include "game/ui/TestFightUI/testFightLayer.h"
#include "game/ui/WinOrLose/LoseUI.h"
#include "game/ui/WinOrLose/WinUI.h"
#include "host/Clock.h"
#include "host/LayerColor.h"
#include "host/Scale9Sprite.h"
#include "host/Sprite.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/TextField.h"

namespace sdltest {
namespace {

// The tests put the battle's screens together by hand over a flat colour that stands in for the
// battlefield. That known colour is the yardstick: a widget counts as drawn when enough of its
// rectangle differs from it, or from its darkened form under the result screens. SetUp resets the
// shared managers, installs a recording presenter and the real result screens, and enters the
// game; controls then prepares a battle and adds the menu, and events sent directly bring up the
// banner and cut-in. The test with real fighters swaps in its own field and presenter and drives
// each tick itself.
class FightShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        smgr::reset();
        guideMgr::reload();
        eventmgr::reload();
        fightMgr::init();
        // The automatic setting is global, so it is switched off in case an earlier test left it
        // on.
        fightMgr::setGlobalAutoFight(false);
        presenter_->holdPlays = true;
        fightMgr::setPresenter(presenter_);
        // With the real screens registered, SetFightResult can open the victory and defeat layers
        // that the tests then look up by id.
        fightMgr::setScreens(smgr::registry::fightScreens());
        // The sheets must be in the cache before any screen is built, as the screens look up their
        // frames by name and expectNoPlaceholder fails on missing art.
        for (const char* sheet :
             {"Image/Fight/FightMenuUI/zdui.plist", "Image/Fight/FightMenuUI/zdks.plist",
              "Image/Fight/FightMenuUI/dhdt_bx.plist", "Image/Fight/FightMenuUI/dhdtccg.plist",
              "Image/Game/Fellow/OutputJueseUI_01.plist", "Image/Icon/Icon/OutputIconHead_02.plist",
              "Image/Fight/Result/OutputShengliUI.plist", "Image/Fight/Result/OutputShibaiUI.plist"})
            host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        smgr::enterGame();
        scene_ = smgr::getCurScenePtr();
        scene_->removeAllChildren();  // the logo's road to the login scene would replace the battle's scene
        // The battlefield stands in as a field colour: the controls and result screens lie over it.
        field_ = host::LayerColor::create({70, 96, 70, 255});
        // The layer id is used both as the drawing order and as the tag, so the layer can later be
        // found and removed by id and the controls stack above it.
        scene_->addChild(field_, g_fight_bg_layer, g_fight_bg_layer);
    }
    void TearDown() override {
        // The scene goes first, then the presenter and the screens are taken from the fight
        // manager before its battle data is released. The manager is global, so anything left in
        // it would reach the next test.
        smgr::reset();
        fightMgr::setPresenter(nullptr);
        fightMgr::setScreens(nullptr);
        fightMgr::ReleaseFightInfo();
        SdlTest::TearDown();
    }
    // Six heroes of both factions against a stage's first wave, with the controls over them.
    std::shared_ptr<UIFightMenu> controls(int kind = g_Dungeon_Type_Normal) {
        auto setup = storyStage(701);
        setup.fightKind = kind;
        dungeonMgr::setDungeonType(kind);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns the menu.
        EXPECT_TRUE(fightMgr::InitFightInfo(setup));
        auto menu = std::make_shared<UIFightMenu>();
        scene_->addChild(menu, g_fight_menu_layer, g_fight_menu_layer);
        return menu;
    }
    // This must stay equal to the colour given to the layer in SetUp, or each comparison against
    // the field would count the background as drawn.
    static Px fieldPx() { return {70, 96, 70, 255}; }
    void frames(int n) {
        // These steps are 1/24 of a second, so 24 of them make one second of animation.
        for (int i = 0; i < n; ++i) host::Director::getInstance().mainLoop(1.0f / 24);
    }
    // The share of a widget's window rectangle drawn over the field.
    static void expectDrawn(const Shot& shot, const host::Node& n, int share, const char* what, Px under = fieldPx()) {
        // The share is a divisor, so a smaller number is stricter: with 3, a 150 by 60 widget of
        // 9000 pixels needs more than 3000 that differ. The width is tested first so that a
        // collapsed widget is reported as such.
        SDL_Rect r = windowRect(n);
        EXPECT_GT(r.w, 4) << what;
        EXPECT_GT(shot.countDiffering(r, under), r.w * r.h / share) << what;
    }

    // No image under the node is drawn as a placeholder.
    static void expectNoPlaceholder(const host::Node& n) {
        // Plain and nine-slice sprites each answer for their own art, and other nodes have none to
        // miss. The search goes through the whole subtree, and the message names the parent to
        // help find the image.
        auto missing = [](const host::Node& c) {
            if (auto* s = dynamic_cast<const host::Sprite*>(&c)) return s->isArtMissing();
            if (auto* s = dynamic_cast<const host::Scale9Sprite*>(&c)) return s->isArtMissing();
            return false;
        };
        EXPECT_FALSE(missing(n)) << "placeholder under " << (n.getParent() ? n.getParent()->getName() : "");
        for (const auto& c : n.getChildren()) expectNoPlaceholder(*c);
    }

    host::ScenePtr scene_;
    host::LayerColorPtr field_;
    host::clock::ManualClock clock_;
    std::shared_ptr<RecordingPresenter> presenter_ = std::make_shared<RecordingPresenter>();
};

TEST_F(FightShot, ControlsDrawSixPortraitsInARowTheToggleAndTheWaveBar) {
    auto menu = controls();
    eventmgr::dispatchEvent(g_Event_Modify_Next_RoundUI, 0, 3);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    // Starting at about a billion, beyond any window coordinate, lets the first portrait pass.
    // Positions run from right to left: if position 1 begins at x = 600, position 2 has to end
    // before 600.
    int lastRight = 1 << 30;
    for (int pos = 1; pos <= 6; ++pos) {
        auto* p = menu->portrait(pos);
        ASSERT_TRUE(p) << pos;
        expectDrawn(shot, *p, 2, "portrait");
        SDL_Rect r = windowRect(*p);
        EXPECT_LT(r.x + r.w, lastRight) << "position " << pos << " left of the one before, not over it";
        lastRight = r.x;
    }
    expectDrawn(shot, *host::ui::seekWidgetByTag(menu, UIFightMenu::kAutoTag), 3, "automatic button");
    // The bar and the plate are direct children of the touch group's root widget, so they are
    // fetched from there.
    auto root = menu->touchGroup()->getRootWidget();
    expectDrawn(shot, *root->getChildByTag(UIFightMenu::kBarTag), 3, "wave bar");
    expectDrawn(shot, *root->getChildByTag(UIFightMenu::kRoundPlateTag), 2, "round plate");
    expectNoPlaceholder(*menu);
}

TEST_F(FightShot, BattleInProgressShowsTheFightersOnTheirSlotsUnderTheControls) {
    // The flat colour makes room for the real battlefield, which is added below under the same id.
    smgr::removeLayerByTag(g_fight_bg_layer);
    tool::load();
    auto states = std::make_shared<RoleStatePresenter>();
    // This presenter replaces the recording one because the loop below needs fighters with real
    // figures; it is set before the battle is created.
    fightMgr::setPresenter(states);
    std::vector<std::optional<FighterDesc>> left, right;
    for (int career : {101, 102, 103, 104, 105, 106}) left.push_back(hero(career, 20 + career % 7));
    for (int career : {107, 108, 109, 110, 111, 112}) right.push_back(hero(career, 20 + career % 5));
    dungeonMgr::setDungeonType(g_Dungeon_Type_Friend);
    fightMgr::setNextBattleSeed(1);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel(left, right)));
    auto field = std::make_shared<UIFight>(120);
    scene_->addChild(field, g_fight_bg_layer, g_fight_bg_layer);
    auto menu = std::make_shared<UIFightMenu>();
    scene_->addChild(menu, g_fight_menu_layer, g_fight_menu_layer);
    // The entrance is announced once both the field and the controls are in the scene.
    eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    // The entrance, the banner and a few blows, on the game's tick.
    for (int i = 0; i < 60 * 5; ++i) {
        // Five seconds are played in 300 steps. The clock is a manual one and stands still unless
        // advanced, and the battle is updated before the director runs the frame, so each frame
        // shows the current state.
        clock_.advance(1.0 / 60);
        eventmgr::update(1.0f / 60);
        msgDispatcher::updateMsg();
        fightMgr::update(1.0f / 60);
        host::Director::getInstance().mainLoop(1.0f / 60);
    }
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    // Every fighter standing is drawn where its skeleton stands, the left side on the left.
    int drawn = 0;
    for (int pos = 1; pos <= 12; ++pos) {
        auto r = fightMgr::GetFightRoleByRolePos(pos);
        if (!r || !r->curRoleArmature || !r->curRoleArmature->isVisible()) continue;
        auto& skeleton = *r->curRoleArmature;
        // The skeleton's position is relative to its parent, so it is converted to world
        // coordinates before being mapped to the window.
        host::Vec2 at = skeleton.getParent()->convertToWorldSpace(skeleton.getPosition());
        SDL_Point p = toWindow(at + host::Vec2(0, 60));
        // The square lies 60 units above the feet and is compared with a dark backdrop colour at a
        // tolerance of 20; more than 100 of its 400 pixels must differ.
        EXPECT_GT(shot.countDiffering({p.x - 10, p.y - 10, 20, 20}, {12, 14, 20, 255}, 20), 100) << "position " << pos;
        if (skeleton.getPosition() == r->fightData.beginPos) {  // not the one running to its target
            // Comparing two truth values checks both sides at once: positions 1 to 6 must be in
            // the left half and 7 to 12 must not.
            EXPECT_EQ(at.x < kDesignW / 2, pos <= 6) << "position " << pos;
        }
        ++drawn;
    }
    // Fighters without a visible figure are skipped above, so this keeps the test from passing on
    // an almost empty field.
    EXPECT_GE(drawn, 6);
    for (int pos = 1; pos <= 6; ++pos) ASSERT_TRUE(menu->portrait(pos)) << pos;
    expectNoPlaceholder(*menu);
    // The field is removed and the recording presenter put back by hand, because the fixture knows
    // nothing of what this test installed.
    field->removeFromParent();
    fightMgr::setPresenter(presenter_);
}

TEST_F(FightShot, StartBannerAndTransformationCutInDrawAboveTheControls) {
    auto menu = controls();
    shoot(1);
    eventmgr::dispatchEvent(g_Event_Play_Fight_Start_Ani, 0);
    // Twenty steps of 1/24 are about 0.8 seconds, while the banner is up; with the 30 more below,
    // some two seconds have passed and its first node must be gone.
    frames(20);
    Shot banner = shoot(1);
    expectNoPlaceholder(*menu->effectLayer());
    ASSERT_TRUE(banner.ok());
    SDL_Point c = toWindow({kDesignW / 2, kDesignH / 2});
    // The words must cover more than half of a 400 by 80 box at the centre, that is 16000 pixels.
    EXPECT_GT(banner.countDiffering({c.x - 200, c.y - 40, 400, 80}, fieldPx()), 400 * 80 / 2)
        << "the words at the centre";
    frames(30);
    EXPECT_FALSE(menu->effectLayer()->getChildByTag(fightCutIns::kBannerFirst));

    eventmgr::dispatchEvent(g_Event_PlayTransform_Ani, 0, 1);
    frames(16);
    Shot cutIn = shoot(1);
    expectNoPlaceholder(*menu->effectLayer());
    ASSERT_TRUE(cutIn.ok());
    // The box reaches from 60 pixels above the centre to 20 below it, and the band has to fill
    // more than half of its 48000 pixels.
    EXPECT_GT(cutIn.countDiffering({c.x - 300, c.y - 60, 600, 80}, fieldPx()), 600 * 80 / 2) << "the band across";
}

TEST_F(FightShot, VictoryDrawsItsPanelTitleStarsAndButtonOverTheDimmedBattle) {
    // The returned menu can be dropped, since the scene holds it as a child.
    controls(g_Dungeon_Type_Friend);
    player::setLevel(5);
    // The victory panel gets its three hero tiles from the player's normal formation, so each hero
    // is added to the player, taken off the rest list and put in the battle list.
    for (std::int64_t career : {101, 102, 103}) {
        auto hero = fellow::make(career);
        hero->setLevel(12);
        player::addFellow(career, hero);
        player::removeFellowIdFromRestFellowIdList(career);
        player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(career);
    }
    for (const auto& sheet : DB_ResInfo::getResInfoWithId(2)->ResPath)
        host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    fightMgr::SetFightResult(true);  // a friend battle opens its result at once
    for (int i = 0; i < 90; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot win = shoot(1);
    ASSERT_TRUE(win.ok());
    auto victory = std::dynamic_pointer_cast<winLayer>(smgr::getUILayerByLayerId(g_fight_resultWin_layer));
    ASSERT_TRUE(victory);
    // The darkened field keeps 61/255 of each channel: 70 becomes 16 and 96 becomes 22 in whole
    // numbers.
    Px dim{fieldPx().r * 61 / 255, fieldPx().g * 61 / 255, fieldPx().b * 61 / 255, 255};
    for (int tag : {winLayer::kTitleTag, winLayer::kContinueTag, winLayer::kStarBase})
        expectDrawn(win, *host::ui::seekWidgetByTag(victory, tag), 4, "victory widget", dim);
    // The pixel lies in the window's corner, outside the panel, and may be off by 8 to allow for
    // rounding in the blend.
    EXPECT_TRUE(near(win.at(4, 4), dim, 8)) << "the battle dims around the panel";
    auto heroes = host::ui::seekWidgetByTag(victory, winLayer::kHeroPanelTag);
    for (int i = 0; i < 3; ++i) {
        auto tile = heroes->getChildByTag(winLayer::kHeroTileBase + i);
        ASSERT_TRUE(tile) << i;
        // The tile's position is relative to the hero panel, so the panel converts it. More than
        // half of the 1600 pixels around that point must differ from the dimmed field.
        SDL_Point c = toWindow(heroes->convertToWorldSpace(tile->getPosition()));
        EXPECT_GT(win.countDiffering({c.x - 20, c.y - 20, 40, 40}, dim), 800) << "hero tile " << i;
    }
    expectNoPlaceholder(*victory);
}

TEST_F(FightShot, DefeatDrawsItsPanelsAndButtonOverTheDimmedBattle) {
    controls(g_Dungeon_Type_Friend);
    Px dim{fieldPx().r * 61 / 255, fieldPx().g * 61 / 255, fieldPx().b * 61 / 255, 255};
    fightMgr::SetFightResult(false);
    // Forty steps of 1/60, two thirds of a second, let the defeat screen open before it is
    // measured.
    for (int i = 0; i < 40; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot lose = shoot(1);
    ASSERT_TRUE(lose.ok());
    auto defeat = smgr::getUILayerByLayerId(g_fight_resultLose_layer);
    ASSERT_TRUE(defeat);
    for (int tag : {loseLayer::kTitleTag, loseLayer::kCloseTag, 203, 204})
        expectDrawn(lose, *host::ui::seekWidgetByTag(defeat, tag), 4, "defeat widget", dim);
    expectNoPlaceholder(*defeat);
}

TEST_F(FightShot, DuelSimulatorShowsItsLabelledBoxesAndButton) {
    smgr::removeLayerByTag(g_fight_bg_layer);
    host::SpriteFrameCache::getInstance().removeSpriteFrames();  // the duel entry starts with none loaded
    auto duel = std::make_shared<testFightLayer>();
    scene_->addChild(duel);
    duel->box(1)->setString("1000");
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    Px back{28, 30, 40, 255};
    for (int tag = 1; tag <= testFightLayer::kBoxCount; ++tag) expectDrawn(shot, *duel->box(tag), 8, "box", back);
    expectDrawn(shot, *host::ui::seekWidgetByTag(duel, testFightLayer::kFightTag), 3, "button", back);
    expectNoPlaceholder(*duel);
}

}  // namespace
}  // namespace sdltest
#else
#include <gtest/gtest.h>
// Keeps one test in a build without SDL, so that the run reports a skip with its reason.
TEST(DesktopFight, NotBuiltWithoutSdl) { GTEST_SKIP() << "SDL2 was not found: the desktop backend is not built"; }
#endif  // CLIENT_HAVE_SDL
