// A whole battle on the battlefield with the real controls over it, headless: the start banner paces
// the first round, the player transforms fighters by touching their portraits when they light up, and
// the battle ends on its result screen with the same outcome as the core alone.
#include <gtest/gtest.h>

#include "fight/field_fixture.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Fight/UIFightMenuLayer.h"
#include "game/ui/Fight/fightMenuView.h"
#include "game/ui/WinOrLose/LoseUI.h"
#include "game/ui/WinOrLose/WinUI.h"

namespace {

// Compares a battle played on the battlefield, with its menu, against the same engine run without
// them, and plays another by hand through the portraits. The engine, its presenter, its result
// screens and the automatic flag are global, so the two runs follow one another and the test
// installs its own presenter again in between. On the field the order is build, controls, watch,
// then the enter event, which leads through the banner to the first round.
struct Outcome {
    bool won = false;
    int stars = 0;
    std::vector<std::int64_t> hp;  // every fighter's, by position
    bool operator==(const Outcome&) const = default;
};

// Must be read before the battle is released, while the fighters are still held. Empty positions
// are skipped, so the list is packed: with 1, 2 and 7 filled it has three entries, and two
// outcomes compare well only for the same setup.
Outcome outcome() {
    Outcome o{fightMgr::getIsWin(), fightMgr::GetFightStar(), {}};
    for (int pos = 1; pos <= 12; ++pos)
        if (auto r = fightMgr::GetFightRoleByRolePos(pos)) o.hp.push_back(r->fightData.nHp);
    return o;
}

class BattleScreensTest : public FieldTest {
protected:
    std::shared_ptr<UIFightMenu> menu;
    void SetUp() override {
        FieldTest::SetUp();
        fightMgr::setScreens(smgr::registry::fightScreens());
    }
    void TearDown() override {
        // The menu leaves the scene and is let go before the base fixture takes down what lies
        // beneath it.
        if (menu) menu->removeFromParent();
        menu.reset();
        fightMgr::setScreens(nullptr);
        FieldTest::TearDown();
    }
    void controls() {
        menu = std::make_shared<UIFightMenu>();
        smgr::getCurScene()->addChild(menu, g_fight_menu_layer, g_fight_menu_layer);
    }
    // The core alone, with the null presenter and automatic transformations of the engine.
    static Outcome coreAlone(const BattleSetup& setup, bool automatic) {
        // This replaces the global presenter and does not put the old one back; the caller has to
        // do so before it builds the battlefield.
        auto presenter = std::make_shared<RecordingPresenter>();
        fightMgr::setPresenter(presenter);
        fightMgr::setGlobalAutoFight(automatic);
        // The draws follow from the seed, so the outcomes can match only if the battlefield's run
        // uses the same one.
        fightMgr::setNextBattleSeed(1);
        EXPECT_TRUE(fightMgr::InitFightInfo(setup));
        fightMgr::setIsAutoFight(automatic);
        fightMgr::startWave();
        // The bound makes a battle that never ends return with an unfinished outcome instead of
        // hanging.
        for (int i = 0; i < 20000 && fightMgr::getSequenceState() != g_Fight_Seq_Over; ++i) fightMgr::update(0);
        auto o = outcome();
        fightMgr::ReleaseFightInfo();
        fightMgr::setGlobalAutoFight(false);
        return o;
    }
};

TEST_F(BattleScreensTest, AutomaticBattleEndsOnItsResultScreenWithTheCoresOutcome) {
    auto setup = twelveHeroes();
    Outcome alone = coreAlone(setup, true);
    fightMgr::setPresenter(states);
    // coreAlone leaves the automatic flag off, so it is set again before the battle is built.
    fightMgr::setGlobalAutoFight(true);
    build(setup);
    controls();
    // Counting starts before the enter event is raised, so nothing that event sets off is missed.
    watch({g_Event_Play_Fight_Start_Ani, g_Event_Start_Fight});
    eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    ASSERT_TRUE(until([&] { return count(g_Event_Start_Fight) == 1; }, 10)) << "the banner lets the battle start";
    ASSERT_TRUE(until([] { return fightMgr::getSequenceState() == g_Fight_Seq_Over; }, 600));
    EXPECT_EQ(count(g_Event_Play_Fight_Start_Ani), 1);
    EXPECT_EQ(outcome(), alone);
    h.step();
    int shown = alone.won ? g_fight_resultWin_layer : g_fight_resultLose_layer;
    EXPECT_TRUE(smgr::checkLayerExist(shown)) << "a friend battle shows its result at once";
}

// Two teams of transformers of both factions, so that fallen enemies give the other faction its turn.
BattleSetup mixedFactions() {
    std::vector<std::optional<FighterDesc>> left, right;
    // The factions alternate and are mirrored: the left side gets types 2, 1, 2, 1, 2, 1 and the
    // right side 1, 2, 1, 2, 1, 2.
    for (int i = 0; i < 6; ++i) {
        auto d = hero(101, 20 + i);
        d.skills = kTransformerSkills;
        d.careerType = i % 2 ? 1 : 2;
        left.push_back(d);
        d.careerType = i % 2 ? 2 : 1;
        // The left copy is already stored, so only the right fighter has its first attribute
        // halved.
        d.attrs[0] /= 2;
        right.push_back(d);
    }
    return duel(left, right);
}

TEST_F(BattleScreensTest, ManualBattleTransformsTheFightersThePlayerTouches) {
    build(mixedFactions());
    controls();
    int transformed = 0;
    eventmgr::registerEvent(g_Event_Add_Transform_Avater_UI, &transformed, [&](const EventArgs&) { ++transformed; });
    watch({g_Event_Start_Fight});
    eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    ASSERT_TRUE(until([&] { return count(g_Event_Start_Fight) == 1; }, 10));
    int touched = 0;
    bool over = until(
        [&] {
            // The condition passed to until also plays: each time it is asked, it taps every own
            // portrait that is lit, visible and open to touch, and only then reports whether the
            // battle is over.
            for (int pos = 1; pos <= 6; ++pos) {
                auto* p = menu->portrait(pos);
                if (p && menu->iconState(pos) == fightMenuView::kClickable && p->isTouchEnabled() && p->isVisible()) {
                    h.touchBegan(p->getWorldCenter());
                    h.touchEnded(p->getWorldCenter());
                    ++touched;
                }
            }
            return fightMgr::getSequenceState() == g_Fight_Seq_Over;
        },
        900);
    // The handler is keyed by the address of a local and writes to it. It is removed before the
    // assertions, because a failing ASSERT returns at once and would leave it registered.
    eventmgr::unregisterEvent(g_Event_Add_Transform_Avater_UI, &transformed);
    ASSERT_TRUE(over);
    // This shows that the player's path was really taken; otherwise the battle could end without a
    // single touch.
    ASSERT_GT(touched, 0) << "a portrait lit up in this battle";
    EXPECT_GT(transformed, 0) << "a touched portrait's fighter transformed on the field";
    EXPECT_EQ(states->watchdogFaults(), 0);
    h.step();
    // Either result will do, since this test pins the touches and not who wins.
    EXPECT_TRUE(smgr::checkLayerExist(g_fight_resultWin_layer) || smgr::checkLayerExist(g_fight_resultLose_layer));
}

}  // namespace
