// The tips table: the tips reply, its dots and time decoding, the combined dots and the unlock step.
#include "game/mgr/activityManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/mailManager.h"
#include "home/fixture.h"

namespace {

using nlohmann::json;

// Loads tips replies into the main layer manager's table and checks both the stored counts and the
// dots signalled from them. Some modules send either a count or the time of their last use; a time
// still in cooldown is stored as 0, and a manager's update raises it to 1 later. Such times are
// measured against the network manager's clock, so the tests set that clock before the reply.
// Combined dots are worked out after the rows, from several modules and the player's level, so the
// order of signals matters as well as their values.
class Tips : public HomeTest {};

TEST_F(Tips, UnknownModulesAndRowsThatDoNotFitLeaveNoEntryAndNoSignal) {
    mailMgr::setHasSendMailRequest(true);
    // A bad row is skipped by itself and the rows after it are still read. Modules 50 and 130 are
    // unknown, "x" and "abc" are not numbers, [2] has no value and "row" is no pair. What remains
    // is ["1","2"], stored as {1, 2}, and [3,0], stored with its zero.
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(
        tips(json::parse(R"([[50,1],[130,1],["x",1],[2],"row",[1,"abc"],["1","2"],[3,0]])"))));
    EXPECT_EQ(mainLayerMgr::getTipsList(), (std::vector<TipsEntry>{{1, 2}, {3, 0}}))
        << "a module and value given as decimal text count like numbers";
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(50), 0);
    for (int tag : {50, 130}) {
        EXPECT_FALSE(last(g_Event_MainMenu_Notify, tag));
        EXPECT_FALSE(last(g_Event_HomeLayer_Npc_Notify, tag));
    }
    EXPECT_TRUE(raised(btn(g_EMAIL_TAG, 2)));
    EXPECT_TRUE(raised(shown(g_EMAIL_TAG, 2)));
    EXPECT_FALSE(mailMgr::getHasSendMailRequest()) << "mail waiting: the mail box fetches its list again";
    EXPECT_TRUE(mainLayerMgr::isCoffeeArmed());
}

TEST_F(Tips, AFailedReplyKeepsTheTableAndOneWithoutRowsChangesNothing) {
    // One entry is loaded first, so that a table kept can be told from one never filled.
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::parse("[[4,1]]"))));
    // The refused reply carries an empty list, so losing the entry here would mean that the list
    // was taken in spite of the result code.
    EXPECT_FALSE(mainLayerMgr::processTipsInfoData(tips(json::parse("[]"), 102)));
    EXPECT_TRUE(toastShows("参数错误"));
    EXPECT_FALSE(mainLayerMgr::processTipsInfoData("<html>"));
    // A reply with result 0 but no list counts as a success, yet the entry stays.
    EXPECT_TRUE(mainLayerMgr::processTipsInfoData(R"({"result":0})"));
    EXPECT_EQ(mainLayerMgr::getTipsList(), (std::vector<TipsEntry>{{4, 1}}));
}

TEST_F(Tips, FirstRechargeStatesGiveTheDotAndTheButton) {
    struct Case {
        int value;
        int dot;
    };
    // The value is a state and not a number of things to do: 0 and 1 both light the dot, and 2
    // puts it out. The button signal and the table carry the raw state, so a stored 0 does not
    // mean a dark dot here.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.value);
        signals.clear();
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::array({json::array({5, c.value})}))));
        EXPECT_EQ(last(g_Event_MainMenu_Notify, g_FIRST_RECHARGE_TAG), c.dot);
        EXPECT_EQ(last(g_Event_MainMenu_BtnVisible, g_FIRST_RECHARGE_TAG), c.value);
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FIRST_RECHARGE), c.value);
    }
}

TEST_F(Tips, ArenaAndSummonValuesAreCountsOrTheTimeOfTheLastUse) {
    double now = 1'800'000'000;
    netmgr::setSystemTime(now);
    struct Case {
        int module;
        std::int64_t value;
        std::int64_t count;
        bool armed;
    };
    auto armed = [](int module) {
        if (module == g_MOUDLE_ARENA) return arenaMgr::getNeedUpdate();
        // The watch shows itself by lighting the module once the cooldown is over.
        return false;
    };
    // Small values are plain counts; values near the clock are times of last use. Module 100 is
    // still cooling at 599 seconds (0) and ready at exactly 600 (1). Module 105 waits at 100
    // seconds, which arms the arena's watch, and is ready at 601. Module 101 has a longer wait:
    // 86000 seconds is not yet enough.
    for (Case c : {Case{105, 1, 1, false}, Case{105, 0, 0, false}, Case{105, std::int64_t(now) - 100, 0, true},
                   Case{105, std::int64_t(now) - 601, 1, false}, Case{100, std::int64_t(now) - 599, 0, false},
                   Case{100, std::int64_t(now) - 600, 1, false}, Case{101, std::int64_t(now) - 86000, 0, false},
                   Case{101, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.module << " " << c.value);
        // The third case arms the arena's watch and the fourth expects it unarmed, so each case
        // has to start from a fresh arena manager.
        arenaMgr::reload();
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::array({json::array({c.module, c.value})}))));
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(c.module), c.count);
        if (c.module == g_MOUDLE_ARENA) {
            EXPECT_EQ(armed(c.module), c.armed);
        }
    }
}

TEST_F(Tips, ArmedWatchesLightTheirModuleWhenTheCooldownEnds) {
    // Locked functions count as 0 in the combined dots, so the level must be high enough for the
    // special dungeon and summon dots to light.
    player::setLevel(30);
    double now = 1'800'000'000;
    netmgr::setSystemTime(now);
    // The arena was used 500 seconds ago and module 100 590 seconds ago, so both start at 0, with
    // module 100 due first. The times are sent as floating-point numbers here and as integers in
    // the test above; both forms are read.
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(
        tips(json::array({json::array({105, now - 500}), json::array({100, now - 590})}))));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(105), 0);
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SPECIAL_DUNGEON_TAG), 0);
    // Now 601 seconds have passed for module 100 but only 511 for the arena. The activity
    // manager's update lights the first, and the arena's own update is needed for the other.
    netmgr::setSystemTime(now + 11);
    activityMgr::update(0);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(100), 1);
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SUMMON_TAG), 1);
    netmgr::setSystemTime(now + 101);
    arenaMgr::update(1.0f);  // the arena's watch looks once a second
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(105), 1);
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SPECIAL_DUNGEON_TAG), 1);
}

TEST_F(Tips, DuplicateRowsMakeTwoEntriesAndReadsAndWritesReachTheFirst) {
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::parse("[[3,1],[3,0]]"))));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(3), 1);
    // The write changes the first entry to 7 and leaves the second at 0; duplicates are neither
    // merged nor kept in step.
    mainLayerMgr::setTipsCountByType(3, 7);
    EXPECT_EQ(mainLayerMgr::getTipsList(), (std::vector<TipsEntry>{{3, 7}, {3, 0}}));
    // A module the reply left out (the first recharge) keeps the count it is given.
    mainLayerMgr::setTipsCountByType(g_MODULE_FIRST_RECHARGE, 1);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FIRST_RECHARGE), 1);
    // Two rows for module 3 and the entry added by the write make three.
    EXPECT_EQ(mainLayerMgr::getTipsList().size(), 3u);
}

TEST_F(Tips, TheReplyLightsNpcDotsExceptTheCombinedOnesWhichFollowTheirUnlocks) {
    player::setLevel(3);  // summons open; special dungeons (10 and up) and family (25) locked
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(
        tips(json::parse("[[98,1],[99,0],[100,0],[101,1],[102,1],[103,1],[104,1],[105,1]]"))));
    // Rows 98 and 99 each signal the family dot with their own value, so both 1 and 0 are seen on
    // the way. The combined dot then overrides them with 0, because family is locked at level 3.
    EXPECT_TRUE(raised(npc(g_FAMILY_TAG, 1)));
    EXPECT_TRUE(raised(npc(g_FAMILY_TAG, 0)));
    EXPECT_TRUE(raised(npc(g_COFFEE_TAG, 1)));
    EXPECT_FALSE(last(g_Event_HomeLayer_Npc_Notify, g_ACTIVITY_TAG)) << "the activity dot comes with the time table";
    // The last signals are the combined dots, worked out after the rows.
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SPECIAL_DUNGEON_TAG), 0) << "locked functions count as 0";
    // One of the two summon modules is enough: 100 is 0 and 101 is 1.
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SUMMON_TAG), 1);
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_FAMILY_TAG), 0);
    player::setLevel(11);
    // In spite of its name this call works out the special dungeon dot again and signals it. The
    // counts were kept while the function was locked, so level 11 lights the dot without a new
    // reply.
    mainLayerMgr::getIsAllSDCmp();
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SPECIAL_DUNGEON_TAG), 1);
}

TEST_F(Tips, AnUnlockRaisesTheDotsTheFunctionGates) {
    player::setLevel(20);
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::parse("[[3,2],[100,1],[101,0]]"))));
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SUMMON_TAG), 1);
    mainLayerMgr::refreshTipsView(g_Func_Summon_Id);
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SUMMON_TAG), 1) << "the summon unlock follows both summon modules";
    mainLayerMgr::refreshTipsView(g_Func_Friend_Id);
    EXPECT_EQ(last(g_Event_MainMenu_Notify, g_FRIEND_TAG), 1);
    // No row lights the mission dot, and the unlock says so with a signal of 0 instead of staying
    // silent.
    mainLayerMgr::refreshTipsView(g_Func_Task_Id);
    EXPECT_EQ(last(g_Event_MainMenu_Notify, g_MISSION_TOP_TAG), 0);
    // The check below needs an empty record, since the unlocks above have left signals in it. The
    // rank function gates no dot, so its unlock must add none.
    signals.clear();
    mainLayerMgr::refreshTipsView(g_Func_Rank_Id);
    EXPECT_TRUE(signals.empty());
}

}  // namespace
