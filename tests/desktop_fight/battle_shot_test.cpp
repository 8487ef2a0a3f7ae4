// A whole battle in the desktop window, as the game builds it: the street with its pieces, the twelve
// fighters on their slots under the controls, the start banner, a transformation's close-up, and the
// victory and defeat screens over the battle.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/battle_boot.h"
#include "desktop_sdl/sdl_fixture.h"
#include "fight/fixture.h"
#include "game/common/toolNode.h"
#include "game/define/layerIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fight/UIFightLayer.h"
#include "game/ui/Fight/UIFightMenuLayer.h"
#include "game/ui/WinOrLose/LoseUI.h"
#include "game/ui/WinOrLose/WinUI.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/Widget.h"

namespace sdltest {
namespace {

// The tests describe two teams in a BattleSetup, enter the fight scene through the scene manager
// and step frames until an event or a battle state is reached, then measure one picture. SetUp
// starts the game and registers two event counters, which the wait conditions read; enter has to
// come before until, as until only steps what is already running. Outcomes are steered by the
// teams' life, and the seed is fixed in enter. TearDown stops the battle before the base fixture
// takes down the rest.
class BattleShot : public SdlTest {
protected:
    // The same step the battle runs on, so the seconds counted by until agree with the frames
    // played.
    static constexpr float kDt = sdlboot::Battle::kDt;

    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        battle_.start({"Image/Fight/FightMenuUI/zdks.plist", "Image/Fight/FightMenuUI/dhdt_bx.plist",
                       "Image/Fight/FightMenuUI/dhdtccg.plist", "Image/Game/Fellow/OutputJueseUI_01.plist",
                       "Image/Icon/Icon/OutputIconHead_02.plist", "Image/Fight/Result/OutputShengliUI.plist",
                       "Image/Fight/Result/OutputShibaiUI.plist"});
        watch(g_Event_Play_Fight_Start_Ani, starts_);
        watch(g_Event_Change_Role_Ani, struggles_);
    }
    void TearDown() override {
        battle_.stop();
        SdlTest::TearDown();
    }
    // The counter's address serves as the listener's key, which keeps the two registrations apart.
    // The handler holds a reference to the counter, so the counter must live as long as the
    // registration; fixture members do.
    void watch(int id, int& counter) {
        eventmgr::registerEvent(id, &counter, [&counter](const EventArgs&) { ++counter; });
    }
    // A friend battle (its result opens at once) of twelve heroes on the street.
    void enter(BattleSetup setup) {
        // The kind goes into both the setup and the dungeon manager so that the two agree. The
        // seed has to be set before InitFightInfo builds the battle, and the next scene's id
        // before changeScene reads it.
        setup.fightKind = g_Dungeon_Type_Friend;
        dungeonMgr::setDungeonType(setup.fightKind);
        fightMgr::setNextBattleSeed(3);
        ASSERT_TRUE(fightMgr::InitFightInfo(setup));
        smgr::setNextSceneId(g_scene_type_fight);
        smgr::changeScene();
        field_ = std::dynamic_pointer_cast<UIFight>(smgr::getUILayerByLayerId(g_fight_bg_layer));
        ASSERT_TRUE(field_);
    }
    void frame() { battle_.frame(); }
    template <class P>
    bool until(P done, float limit = 60) {
        // The limit is in simulated seconds, not real time. The condition is tested before each
        // frame and once more after the last, so a state reached on the final frame still counts.
        for (float t = 0; t < limit; t += kDt) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Every fighter on screen stands in its slot's place (a pixel of its figure differs from the field
    // behind it at the point just above its feet).
    void expectFightersWhereTheirSlotsAre(const Shot& shot) {
        for (int pos = 1; pos <= 12; ++pos) {
            auto r = fightMgr::GetFightRoleByRolePos(pos);
            // Empty slots and hidden figures are passed over, so this check does not prove how
            // many fighters there are.
            if (!r || !r->curRoleArmature || !r->curRoleArmature->isVisible()) continue;
            // The comparison is exact, so it holds only at a moment when no fighter has left its
            // slot, such as during the start banner.
            EXPECT_EQ(r->curRoleArmature->getPosition(), r->fightData.beginPos) << pos;
            SDL_Point p = toWindow({r->fightData.beginPos.x, r->fightData.beginPos.y + 60});
            // The reference colour comes from the same column near the top of the window. Of the
            // 1600 pixels in the 40 by 40 square, more than 40 must differ from it.
            EXPECT_GT(shot.countDiffering({p.x - 20, p.y - 20, 40, 40}, shot.at(p.x, 2)), 40) << pos;
        }
    }
    // Each part of a screen over the battle stands out from what lies just left of it.
    void expectPartsDrawn(const Shot& shot, host::Node& screen, std::initializer_list<int> tags) {
        for (int tag : tags) {
            auto w = host::ui::seekWidgetByTag(&screen, tag);
            ASSERT_TRUE(w) << tag;
            // A widget under a hidden parent fails here, even if it is itself marked visible.
            ASSERT_TRUE(w->isVisibleInTree()) << tag;
            SDL_Rect r = windowRect(*w);
            // At least a twentieth of the widget must stand out: a 200 by 60 button has 12000
            // pixels and needs more than 600.
            EXPECT_GT(standsOut(shot, *w), r.w * r.h / 20) << tag;
        }
    }
    // Builds six against six with life set per side, which lets a test choose the winner: 1000000
    // against 1 decides the battle quickly, equal values keep it going. The remainders vary the
    // heroes' second argument, so career 101 gets 20 + 3 = 23 on the left and 107 gets 20 + 2 = 22
    // on the right.
    static BattleSetup twelve(std::int64_t leftHp, std::int64_t rightHp) {
        std::vector<std::optional<FighterDesc>> left, right;
        for (int career : {101, 102, 103, 104, 105, 106}) left.push_back(hero(career, 20 + career % 7));
        for (int career : {107, 108, 109, 110, 111, 112}) right.push_back(hero(career, 20 + career % 5));
        for (auto& d : left) d->attrs[0] = leftHp;
        for (auto& d : right) d->attrs[0] = rightHp;
        return duel(left, right);
    }

    sdlboot::Battle battle_;
    std::shared_ptr<UIFight> field_;
    int starts_ = 0, struggles_ = 0;
};

TEST_F(BattleShot, TheStartBannerPlaysOverTheFightersInTheirSlots) {
    enter(twelve(40000, 40000));
    ASSERT_TRUE(until([&] { return starts_ == 1; }));
    // The start event only marks the beginning of the banner, so some frames are played to have it
    // well under way in the picture.
    for (int i = 0; i < 18; ++i) frame();
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    expectFightersWhereTheirSlotsAre(shot);
}

// Both sides field the same heroes of one faction: the sides still differ at a glance, each fighter's
// life bar and the ring at its feet in its side's colour (own green, enemies red).
TEST_F(BattleShot, TheSidesDifferAtAGlanceWhenTheyFieldTheSameHeroes) {
    std::vector<std::optional<FighterDesc>> left, right;
    for (int career : {101, 102, 103}) left.push_back(hero(career, 20));
    for (int career : {101, 102, 103}) right.push_back(hero(career, 20));
    enter(duel(left, right));
    ASSERT_TRUE(until([&] { return starts_ == 1; }));
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    // Counts clearly green and clearly red pixels in a rectangle. The margins leave out white,
    // grey and yellow: (60,200,80) counts as green, while (255,255,0) counts as neither because
    // its red and green are equal.
    auto sideOf = [&](SDL_Rect r) {
        int green = 0, red = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                Px p = shot.at(x, y);
                if (p.g > p.r + 60 && p.g > p.b + 40) ++green;
                if (p.r > p.g + 60 && p.r > p.b + 60) ++red;
            }
        return std::pair{green, red};
    };
    int seen = 0;
    for (int pos = 1; pos <= 12; ++pos) {
        auto r = fightMgr::GetFightRoleByRolePos(pos);
        if (!r || !r->curRoleArmature || !r->curRoleArmature->isVisible() || !r->hpBar) continue;
        ++seen;
        bool own = r->fightData.bLeft;
        SCOPED_TRACE(pos);
        auto [green, red] = sideOf(windowRect(*r->hpBar));
        SDL_Rect bar = windowRect(*r->hpBar);
        // A third of the bar is enough for the side's own colour, but not a single pixel of the
        // other side's colour is tolerated.
        EXPECT_GT(own ? green : red, bar.w * bar.h / 3) << "the life bar in the side's colour";
        EXPECT_EQ(own ? red : green, 0) << "the life bar in the other side's colour";
        // The ring at the feet (the figures themselves may be red whatever their side).
        SDL_Point feet = toWindow(r->curRoleArmature->getPosition());
        // The ring is sought in a 120 by 40 box centred on the feet, of which more than 40 pixels
        // must have the side's colour.
        auto [ringGreen, ringRed] = sideOf({feet.x - 60, feet.y - 20, 120, 40});
        EXPECT_GT(own ? ringGreen : ringRed, 40) << "the ring in the side's colour";
        // Only enemies are tested for the wrong colour, since red near an own fighter may come
        // from the figures.
        if (!own) {
            EXPECT_LT(ringGreen, 10) << "an enemy's ring in the own side's colour";
        }
    }
    // The loop skips fighters without a visible figure or bar, so the count makes sure that all
    // three of each side were really examined.
    EXPECT_EQ(seen, 6);
}

TEST_F(BattleShot, ABattleInProgressShowsTheFightersAndTheControls) {
    enter(twelve(40000, 40000));
    // Reaching the second round means a full round of blows has been played; up to 120 simulated
    // seconds are allowed for it.
    ASSERT_TRUE(until([&] { return fightMgr::GetCurRound() >= 2; }, 120));
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    auto menu = std::dynamic_pointer_cast<UIFightMenu>(smgr::getUILayerByLayerId(g_fight_menu_layer));
    ASSERT_TRUE(menu);
    for (int pos = 1; pos <= 6; ++pos) {
        auto* p = menu->portrait(pos);
        ASSERT_TRUE(p);
        SDL_Rect r = windowRect(*p);
        // Portraits are compared with the pixel in the window's corner, and a quarter of their
        // area must differ.
        EXPECT_GT(shot.countDiffering(r, shot.at(2, 2)), r.w * r.h / 4) << "portrait " << pos;
    }
}

TEST_F(BattleShot, ATransformationBringsTheTransformerToTheCentre) {
    // Six slots are created empty and only the first two are filled; the others stay without a
    // fighter.
    std::vector<std::optional<FighterDesc>> left(6);
    left[1] = hero(101, 50);
    left[1]->skills = kTransformerSkills;
    left[1]->careerType = 1;
    left[0] = hero(102, 10);
    auto setup = duel(left, {fighter(2, 1, 0, 1), fighter(2, 1000000, 0, 1)});
    enter(setup);
    ASSERT_TRUE(until([&] { return starts_ == 1; }));
    // This counter rises with the role-change event, so the picture is taken on the frame where
    // the change was announced.
    ASSERT_TRUE(until([&] { return struggles_ == 1; }, 60)) << "no transformation";
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    // The square lies 80 units above the centre of the visible area, and more than 400 of its 6400
    // pixels must differ from the colour at the top of that column.
    SDL_Point c = toWindow({tool::visibleSize().width / 2, tool::visibleSize().height / 2 + 80});
    EXPECT_GT(shot.countDiffering({c.x - 40, c.y - 40, 80, 80}, shot.at(c.x, 4)), 400)
        << "the transformer at the centre";
}

TEST_F(BattleShot, TheVictoryScreenStandsOverTheWonBattle) {
    // The left side is the player's, so 1000000 life against 1 leads to the victory screen; the
    // defeat test swaps the two numbers.
    enter(twelve(1000000, 1));
    ASSERT_TRUE(until([&] { return smgr::checkLayerExist(g_fight_resultWin_layer); }, 120));
    // The layer exists before its opening has played out, so 90 more frames run before its parts
    // are measured.
    for (int i = 0; i < 90; ++i) frame();
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    auto win = smgr::getUILayerByLayerId(g_fight_resultWin_layer);
    ASSERT_TRUE(win);
    expectPartsDrawn(shot, *win, {winLayer::kTitleTag, winLayer::kContinueTag});
}

TEST_F(BattleShot, TheDefeatScreenStandsOverTheLostBattle) {
    enter(twelve(1, 1000000));
    ASSERT_TRUE(until([&] { return smgr::checkLayerExist(g_fight_resultLose_layer); }, 120));
    for (int i = 0; i < 40; ++i) frame();
    Shot shot = shoot(1);
    ASSERT_TRUE(shot.ok());
    auto lose = smgr::getUILayerByLayerId(g_fight_resultLose_layer);
    ASSERT_TRUE(lose);
    expectPartsDrawn(shot, *lose, {loseLayer::kTitleTag, loseLayer::kCloseTag, loseLayer::kLowerPanels[0]});
}

}  // namespace
}  // namespace sdltest
#endif
