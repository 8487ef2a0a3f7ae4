// The mode hub: the dots of the unlocked modes, the unlock check of each entrance, the live redraw on
// the mode-dot event, the home entrance's dot on leaving, and the tutorial steps.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/define/eventIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/eventManager.h"
#include "game/ui/Dungeon/SpecialDungeonEntry.h"
#include "game/ui/Dungeon/SpecialDungeonEntryView.h"

namespace {

using modeHub::kArenaTag;
using modeHub::kDetentionTag;
using modeHub::kSpecialTag;

class ModeHub : public ModesTest {
protected:
    // Opening reads whatever level and counts are set by then, so tests set both before calling
    // this.
    std::shared_ptr<SDungenEntryLayer> hub() { return open<SDungenEntryLayer>(g_common_ui_sdungeon_entry); }
    // The modules' counts as the notification reply gives them.
    static void counts(int arena, int trial, int detention) {
        nlohmann::json rows = {{g_MOUDLE_ARENA, arena}, {g_MOUDLE_TRIAL, trial}, {g_MOUDLE_DETENTION, detention}};
        // A failed ASSERT returns from this helper only; the calling test reports the failure and
        // carries on.
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(nlohmann::json{{"result", 0}, {"data_list", rows}}.dump()));
    }
};

// A dot needs both an unlocked mode and a count above zero. At level 10 the arena has a count of 1
// but unlocks at 11, so its dot stays off, while the trial count lights the special dungeon dot.
// At level 11 special dungeons are unlocked, yet their count of 0 gives no dot.
TEST_F(ModeHub, DotsShowTheCountsOfUnlockedModesOnly) {
    struct Case {
        int level, arena, trial, detention;
        bool arenaDot, trialDot, detentionDot;
    };
    // The shipped unlock levels: special dungeons 10, arena 11, detention house 30.
    const Case cases[] = {
        {10, 1, 1, 1, false, true, false},
        {11, 1, 0, 1, true, false, false},
        {30, 0, 1, 1, false, true, true},
        {9, 1, 1, 1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        player::setLevel(c.level);
        counts(c.arena, c.trial, c.detention);
        auto screen = hub();
        ASSERT_TRUE(screen);
        EXPECT_EQ(shown(screen->dotOf(kArenaTag)), c.arenaDot);
        EXPECT_EQ(shown(screen->dotOf(kSpecialTag)), c.trialDot);
        EXPECT_EQ(shown(screen->dotOf(kDetentionTag)), c.detentionDot);
        // The hub is closed after each row so that the next one opens with its own level and
        // counts.
        smgr::closeAllUILayer();
        step();
    }
}

TEST_F(ModeHub, ACountChangedWhileShownRedrawsItsDotAtOnce) {
    // Level 30 unlocks all three modes, so from here the dot depends on the count alone.
    player::setLevel(30);
    counts(0, 0, 0);
    auto screen = hub();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shown(screen->dotOf(kSpecialTag)));
    // The new count has to be stored before the event goes out, since the redraw it sets off shows
    // the stored count. The hub is not reopened in between.
    mainLayerMgr::setTipsCountByType(g_MOUDLE_TRIAL, 1);
    eventmgr::dispatchEvent(g_Event_Special_Dungeon_Notify, 0);
    step();
    EXPECT_TRUE(shown(screen->dotOf(kSpecialTag)));
    mainLayerMgr::setTipsCountByType(g_MOUDLE_TRIAL, 0);
    eventmgr::dispatchEvent(g_Event_Special_Dungeon_Notify, 0);
    step();
    EXPECT_FALSE(shown(screen->dotOf(kSpecialTag)));
}

TEST_F(ModeHub, AnEntranceOpensItsModeOnceUnlockedAndTheHubStaysBeneath) {
    player::setLevel(20);
    counts(0, 0, 0);
    auto screen = hub();
    ASSERT_TRUE(screen);
    // Level 20 is below the detention house's 30, so the tap gives the toast and opens nothing.
    ASSERT_TRUE(tapIn(screen, kDetentionTag));
    EXPECT_TRUE(toastShows("30级解锁"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_detention));
    struct Case {
        int level, tag, opens;
    };
    // A mode's screen may ask the server first; its spinner goes with the screen here.
    for (auto c : {Case{20, kArenaTag, g_common_ui_arena}, Case{30, kDetentionTag, g_common_ui_detention},
                   Case{30, kSpecialTag, g_common_ui_sdungeon_select}}) {
        // The level rises while the same hub stays open, so the detention tap refused above at
        // level 20 passes at 30: the unlock check uses the level at the moment of the tap.
        player::setLevel(c.level);
        ASSERT_TRUE(tapIn(screen, c.tag));
        step();
        EXPECT_TRUE(smgr::checkLayerExist(c.opens)) << c.tag;
        // The stack is listed from the bottom up, the hub first and the opened mode on top of it.
        EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_sdungeon_entry, c.opens}));
        // Only the top screen is closed, because the next row taps the same hub.
        smgr::closeCurUILayer();
        smgr::removeWaitingLayer();
        step();
    }
}

TEST_F(ModeHub, LeavingTheHubRecomputesTheHomeEntrancesDot) {
    player::setLevel(30);
    counts(0, 1, 0);
    std::vector<std::pair<int, int>> npcDots;
    eventmgr::registerEvent(g_Event_HomeLayer_Npc_Notify, this, [&](const EventArgs& a) {
        npcDots.emplace_back(eventArg<int>(a, 0), eventArg<int>(a, 1));
    });
    ASSERT_TRUE(hub());
    // Events recorded while the hub was opening are dropped, so whatever is found later comes from
    // closing it.
    npcDots.clear();
    smgr::closeCurUILayer();
    step();
    // The handler writes into the local npcDots by reference, so it is unregistered before the
    // checks below, which may leave the function early.
    eventmgr::unregisterEvent(g_Event_HomeLayer_Npc_Notify, this);
    ASSERT_FALSE(npcDots.empty());
    // The last event must carry the special dungeon entrance's tag and a dot value of 1, which
    // follows from the trial count of 1 set at the start. Earlier events are not compared.
    EXPECT_EQ(npcDots.back(), std::make_pair(int(g_SPECIAL_DUNGEON_TAG), 1));
}

TEST_F(ModeHub, TutorialStepsAdvanceAndOpenTheirModesWithoutTheUnlockCheck) {
    struct Case {
        int step, next, opens;
        bool overlay;
    };
    // An opens value of 0 means that no screen is expected. Step 300 is one the hub does not act
    // on, so the id stays and the overlay remains. Step 171 is the only row whose overlay must be
    // gone afterwards.
    const Case cases[] = {
        {211, 212, 0, true},
        {212, 213, g_common_ui_sdungeon_select, true},
        {231, 232, g_common_ui_arena, true},
        {171, 172, g_common_ui_detention, false},
        {300, 300, 0, true},
    };
    player::setLevel(1);  // every mode locked: the tutorial opens them all the same
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        guideMgr::setCurGuideId(c.step);
        auto screen = hub();
        ASSERT_TRUE(screen);
        // A mask is put up by hand so that there is an overlay to keep or remove. The callback is
        // then called directly, in place of a tap through the mask.
        smgr::addGuideLayer(guideMgr::createMaskLayer(c.step, {{0, 0}, {10, 10}}, [] {}));
        screen->guideCallback();
        step();
        EXPECT_EQ(guideMgr::getCurGuideId(), c.next);
        if (c.opens) {
            EXPECT_TRUE(smgr::checkLayerExist(c.opens));
        }
        EXPECT_EQ(smgr::checkGuiderLayerExist(), c.overlay);
        // The overlay is removed separately from the screens, so that the next row's overlay check
        // does not find this one.
        smgr::removeGuideLayer();
        smgr::closeAllUILayer();
        step();
    }
}

}  // namespace
