// The arena screen's rules apart from its widgets (the challenge rule, the paid challenge, the
// countdown) and the screen over them: panels by the opponents there are, a challenge that waits for
// the opponents reply, the countdown's last second.
#include <gtest/gtest.h>

#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Arena/ArenaUI.h"
#include "game/ui/Arena/ArenaView.h"
#include "scenes/fixture.h"

namespace {

using arenaView::Challenge;
using nlohmann::json;

constexpr double kNow = 1'800'000'000;

json robot(int rank) { return {rank, 1, "0", 16, "守卫", 107, json::array(), {50133, 50133}, json::array()}; }
// Ranks start at 1990 and rise by one, so the opponent at place i, counted from 1, has rank 1990 +
// i - 1. The checks below use this to tell which one was chosen.
std::string enemies(int n) {
    json rows = json::array();
    for (int i = 0; i < n; ++i) rows.push_back(robot(1990 + i));
    return json{{"result", 0}, {"data_list", rows}}.dump();
}
std::string info(int fights, double cdTime) {
    return json{{"result", 0},
                {"data",
                 {{"count", fights},
                  {"partner_list", json::array()},
                  {"team_list", {102}},
                  {"cd_time", cdTime},
                  {"sys_time", kNow},
                  {"cd_count", 0},
                  {"rank", 2001}}}}
        .dump();
}

// The rule tests call arenaView with replies fed straight to the parsers; the screen test goes
// through the fake network and answer(). SetUp() makes the arena formation current because the
// rule tests open no screen that would do it.
class ArenaScreen : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        arenaMgr::reload();
        arenaMgr::init();
        dungeonMgr::reload();
        netmgr::setSystemTime(kNow);
        player::setLevel(30);
        for (std::int64_t id : {102, 105}) player::addFellow(id, fellow::make(id));
        player::setFormationType(g_Formation_Type_Arena);
    }
    // Sends what is queued and answers the oldest unanswered request of that code.
    bool answer(const std::string& code, const std::string& reply) {
        // Up to four updates give a queued request the chance to be sent. Requests already
        // answered are skipped by index, so a second call with the same code reaches the next
        // request of that kind; false means none turned up.
        for (int round = 0; round < 4; ++round) {
            eventmgr::update(0.016f);
            for (std::size_t i = 0; i < net.sent.size(); ++i)
                if (!answered.count(i) && net.sent[i].url.ends_with(code)) {
                    // Marked before the reply is delivered, since handling it may send further
                    // requests. The loop is left straight afterwards and does not go on over the
                    // changed list.
                    answered.insert(i);
                    net.reply(i, reply);
                    return true;
                }
        }
        return false;
    }
    std::set<std::size_t> answered;
};

TEST_F(ArenaScreen, TheChallengeRuleDecidesByTeamOpponentsCountdownAndTodaysFights) {
    struct Case {
        const char* what;
        bool team;
        int opponents, index, fights, vip, countdown;
        Challenge expected;
    };
    for (Case c : {Case{"no arena team", false, 3, 1, 0, 0, 0, Challenge::NoTeam},
                   Case{"no opponent at that place", true, 2, 3, 0, 0, 0, Challenge::NoOpponent},
                   Case{"the countdown runs", true, 3, 1, 2, 0, 5, Challenge::Cooldown},
                   Case{"a free challenge", true, 3, 2, 4, 0, 0, Challenge::Fight},
                   Case{"free ones used, VIP 2", true, 3, 1, 5, 2, 0, Challenge::NoPaidLeft},
                   Case{"free ones used, VIP 3", true, 3, 1, 5, 3, 0, Challenge::AskPaid},
                   Case{"the paid one used, VIP 3", true, 3, 1, 6, 3, 0, Challenge::NoPaidLeft}}) {
        SCOPED_TRACE(c.what);
        arenaMgr::reload();
        player::setVipLvl(c.vip);
        ASSERT_TRUE(arenaMgr::processArenaInfo(info(c.fights, 0)));
        // The info reply fills the arena team with hero 102, so the team can be cleared only after
        // it has been read.
        if (!c.team) player::clearArenaBattleIdList();
        ASSERT_TRUE(arenaMgr::processRefreshEnemy(enemies(c.opponents)));
        // A price left over from an earlier paid challenge: the rule has to set it back to 0, or a
        // free fight would carry a cost of 50.
        arenaMgr::setFightCost(50);
        EXPECT_EQ(arenaView::challenge(c.index, c.countdown), c.expected);
        // The opponent is chosen before the countdown and the fight counts are looked at, so even
        // a challenge stopped by them leaves a selection. Without a team or an opponent nothing is
        // selected.
        if (c.expected != Challenge::NoTeam && c.expected != Challenge::NoOpponent) {
            ASSERT_TRUE(arenaMgr::getSelectedEnemyInfo());
            EXPECT_EQ(arenaMgr::getSelectedEnemyInfo()->rank, 1990 + c.index - 1);
            EXPECT_EQ(arenaMgr::getFightCost(), 0);
        } else {
            EXPECT_FALSE(arenaMgr::getSelectedEnemyInfo());
        }
    }
    // Opponents being asked for again are waited for.
    arenaMgr::requestRefreshEnemy([](const std::string&) {});
    // Six fights at VIP 3 remain from the last case and would give NoPaidLeft, so an open request
    // for opponents is decided before the fight counts.
    EXPECT_EQ(arenaView::challenge(1, 0), Challenge::Waiting);
}

TEST_F(ArenaScreen, APaidChallengeNeedsTheWholePriceAndTheCountdownStopsOnceTheFreeOnesAreUsed) {
    player::setMoney(49);
    EXPECT_FALSE(arenaView::confirmPaid());
    EXPECT_EQ(arenaMgr::getFightCost(), 0);
    EXPECT_FALSE(arenaView::canClearCooldown());
    player::setMoney(50);
    EXPECT_TRUE(arenaView::confirmPaid());
    EXPECT_EQ(arenaMgr::getFightCost(), 50);

    EXPECT_EQ(arenaView::countdownText(500), "00:08:20");
    // The last fight 100 s ago: the cooldown runs until the five free challenges are used.
    const struct {
        int fights, seconds;
        const char* free;
    } cases[] = {{3, 500, "2/5"}, {4, 500, "1/5"}, {5, 0, "0/5"}, {6, 0, "0/5"}, {7, 0, "0/5"}};
    // With 100 of 600 seconds gone, 3 and 4 fights leave 500. From the fifth fight on the
    // countdown reads 0 although the time has not passed, and the free count stays at 0/5 instead
    // of turning negative at 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fights << " fights today");
        ASSERT_TRUE(arenaMgr::processArenaInfo(info(c.fights, kNow - 100)));
        EXPECT_EQ(arenaView::countdownSeconds(), c.seconds);
        EXPECT_EQ(arenaView::freeChallengesText(), c.free);
    }
}

TEST_F(ArenaScreen, PanelsFollowTheOpponentsAndAChallengeWaitsForFreshOnes) {
    player::initArenaBattleIdList(102);
    smgr::openScreen(g_common_ui_arena);
    auto arena = layer<arenaLayer>(g_common_ui_arena);
    ASSERT_TRUE(arena);
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Arena);
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Arena);
    ASSERT_TRUE(answer("170001", info(0, kNow - 599)));
    EXPECT_EQ(arena->countdown(), 1);
    // A challenge tapped before the opponents came waits for them.
    arena->challenge(1);
    EXPECT_EQ(arena->pendingChallenge(), 1);
    ASSERT_TRUE(answer("170003", enemies(2)));
    EXPECT_EQ(arena->pendingChallenge(), 0);
    EXPECT_EQ(arenaMgr::getSelectedEnemyInfo()->rank, 1990) << "it went on with the fresh opponents";
    // Widget tags are a base plus the place counted from 1. With two opponents the third panel is
    // hidden, and its button must refuse touches as well.
    auto third = host::ui::seekWidgetByTag(arena.get(), arenaLayer::kPanelBase + 3);
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->isVisible());
    EXPECT_FALSE(host::ui::seekWidgetByTag(arena.get(), arenaLayer::kChallengeBase + 3)->isTouchEnabled());
    EXPECT_TRUE(host::ui::seekWidgetByTag(arena.get(), arenaLayer::kPanelBase + 2)->isVisible());

    // The last second of the countdown: the clear button gives way to the refresh button.
    EXPECT_TRUE(host::ui::seekWidgetByTag(arena.get(), arenaLayer::kClearTag)->isVisible());
    arena->tick(1.0f);
    EXPECT_EQ(arena->countdown(), 0);
    EXPECT_FALSE(arena->countdownRunning());
    EXPECT_FALSE(host::ui::seekWidgetByTag(arena.get(), arenaLayer::kClearTag)->isVisible());
    EXPECT_TRUE(host::ui::seekWidgetByTag(arena.get(), arenaLayer::kRefreshTag)->isVisible());

    // A refused opponents reply stops the challenge that waited for it.
    arena->doRefrashEnemy();
    arena->challenge(2);
    EXPECT_EQ(arena->pendingChallenge(), 2);
    // 7 serves as a marker: a challenge that ran would set the price to 0, so finding 7 afterwards
    // shows that the refused reply dropped the waiting one.
    arenaMgr::setFightCost(7);
    ASSERT_TRUE(answer("170003", R"({"result":360})"));
    EXPECT_EQ(arena->pendingChallenge(), 0);
    EXPECT_EQ(arenaMgr::getFightCost(), 7) << "no challenge ran";

    smgr::removeLayerByTag(g_common_ui_arena);
    // Closing the screen hands the normal formation back, undoing the switch made when it opened.
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Normal);
}

}  // namespace
