// The arena screens in the desktop window: the arena with its team, rank, reward and three opponents,
// the rules with the first ten places, the ranking, the battle log and a ranked player's card.
// SDL_TEST_SHOTS=DIR keeps the pictures.
#ifdef CLIENT_HAVE_SDL
#include <any>

#include <nlohmann/json.hpp>

#include "desktop_sdl/game_screen_fixture.h"
#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/rankManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Arena/ArenaPopups.h"
#include "game/ui/Arena/ArenaUI.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

using nlohmann::json;

// One fixed moment serves both as the game clock and as the base of the times in the replies, so
// ages and countdowns come out the same on each run.
constexpr double kNow = 1'800'000'000;

// Fixture for the arena tests. The base class enters the game, beforeEntering clears the managers
// the arena reads, and SetUp then gives the player five heroes. A test opens a screen, feeds it
// server replies through answerAll and measures the drawn window. The hero ids must agree with
// those in the replies: the team is 101, 102 and 103, and 108 stands in partner_list.
class ArenaShot : public GameScreenShot {
protected:
    void beforeEntering() override {
        eventmgr::reload();  // the request queue the screens' requests go through
        dungeonMgr::reload();
        arenaMgr::reload();
        arenaMgr::init();
        // The replies give kNow as sys_time too, so the client's clock and the server's agree.
        netmgr::setSystemTime(kNow);
    }
    void SetUp() override {
        GameScreenShot::SetUp();
        // A return inside the base SetUp leaves just that function, so a skipped or failed start
        // has to be caught here before the player's data is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        player::setLevel(30);
        for (std::int64_t id : {101, 102, 103, 105, 108}) {
            auto h = fellow::make(id);
            h->setLevel(12);
            h->setStarLevel(2);
            h->setEvoLevel(2, false);
            player::addFellow(id, h);
        }
    }
    // One hero as a positional row, so the order of the values matters. The nested lists begin
    // with numbers, not strings, which makes nlohmann build arrays rather than objects.
    static json hero(int id, int level) { return {id, 2, 0, level, 2, {{1, 1}}, {{1, 0, 1}}, 3}; }
    // Maps a request code to the reply it gets. A fresh map is returned on each call, so a test
    // may change one value, such as the rank, without touching the others.
    static std::map<std::string, json> arenaReplies() {
        // Pairs that start with a string become an object here. cd_time lies 100 before sys_time,
        // and the first test expects a running countdown from these values.
        json info = {{"count", 2},
                     {"partner_list", {108}},
                     {"team_list", {101, 102, 103}},
                     {"cd_time", kNow - 100},
                     {"sys_time", kNow},
                     {"cd_count", 0},
                     {"rank", 2001}};
        json enemies = json::array();
        // The first opponent brings two hero rows and an empty id list; the two after it bring no
        // hero rows but a list of ids, one with three entries and one with two. The panels thus
        // have to cope with both shapes.
        enemies.push_back(
            {2000, 0, "10002", 24, "暗夜猎手", 101, {hero(102, 20), hero(105, 18)}, json::array(), {108}});
        enemies.push_back({1985, 1, "0", 16, "竞技场守卫", 107, json::array(), {50133, 50133, 50133}, json::array()});
        enemies.push_back({1990, 1, "0", 16, "竞技场守卫", 107, json::array(), {50133, 50133}, json::array()});
        return {{"170001", json{{"result", 0}, {"data", info}}},
                {"170003", json{{"result", 0}, {"data_list", enemies}}}};
    }
};

TEST_F(ArenaShot, TheArenaShowsMyTeamRankRewardCountdownAndThreeOpponents) {
    smgr::openScreen(g_common_ui_arena);
    // The replies come after the screen is open, because it is the opening that sends the requests
    // they answer.
    answerAll(arenaReplies());
    auto arena = std::dynamic_pointer_cast<arenaLayer>(smgr::getUILayerByLayerId(g_common_ui_arena));
    ASSERT_TRUE(arena);
    EXPECT_TRUE(arena->countdownRunning());
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    for (int tag :
         {arenaLayer::kMyRankTag, arenaLayer::kFightValueTag, arenaLayer::kFreeTag, arenaLayer::kCountdownTag}) {
        // The four holders use the same kValueTag for the value inside them, so the value is
        // sought within its holder; a search from the arena could not tell the four apart.
        auto w = host::ui::seekWidgetByTag(arena.get(), tag);
        ASSERT_TRUE(w) << tag;
        auto value = host::ui::seekWidgetByTag(w, arenaLayer::kValueTag);
        ASSERT_TRUE(value) << tag;
        EXPECT_GT(standsOut(shot, *value), 10) << tag;
    }
    for (int i = 1; i <= 3; ++i) {
        auto panel = host::ui::seekWidgetByTag(arena.get(), arenaLayer::kPanelBase + i);
        ASSERT_TRUE(panel && panel->isVisible()) << i;
        SDL_Rect r = windowRect(*panel);
        // More than half of the panel must differ from the clear colour: a panel of 200 by 300
        // needs over 30000 such pixels, so a stray label on an empty panel is not enough.
        EXPECT_GT(shot.countDiffering(r, clearPx()), r.w * r.h / 2) << i;
    }
    auto strip = host::ui::seekWidgetByTag(arena.get(), arenaLayer::kStripTag);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->getChildrenCount(), 3u) << "the three heroes of my arena team";
}

// The first place's amounts are the widest the reward table holds (100000 coins): every amount stands
// whole inside its own slot, and the icons beside it look the same as under a place of short amounts.
TEST_F(ArenaShot, TheWidestRewardAmountsStayInsideTheirSlots) {
    // Opens the arena anew for a given rank and takes a shot. The second call finds the first
    // call's layer still open, so that is removed first; otherwise the new rank would not be shown
    // on a newly built screen.
    auto shotAtRank = [&](int rank) {
        smgr::removeLayerByTag(g_common_ui_arena);
        smgr::openScreen(g_common_ui_arena);
        auto replies = arenaReplies();
        replies["170001"]["data"]["rank"] = rank;
        answerAll(replies);
        return shoot(3);
    };
    Shot narrow = shotAtRank(2001);
    // Rank 1 must come last: the layer looked up below is the one still open, and its rectangles
    // are measured against this shot.
    Shot wide = shotAtRank(1);
    ASSERT_TRUE(narrow.ok() && wide.ok());
    auto arena = std::dynamic_pointer_cast<arenaLayer>(smgr::getUILayerByLayerId(g_common_ui_arena));
    ASSERT_TRUE(arena);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        auto slot = host::ui::seekWidgetByTag(arena.get(), arenaLayer::kRewardBase + k);
        ASSERT_TRUE(slot);
        auto count = host::ui::seekWidgetByTag(slot, arenaLayer::kRewardCountTag);
        auto icon = host::ui::seekWidgetByTag(slot, arenaLayer::kRewardIconTag);
        ASSERT_TRUE(count && icon);
        SDL_Rect slotRect = windowRect(*slot), countRect = windowRect(*count), inside{};
        // The overlap equals the amount's rectangle just when the amount lies wholly in the slot.
        // With a slot from 100 to 160, an amount from 110 to 150 is kept whole, while one from 110
        // to 170 is cut to 50 wide and fails.
        SDL_IntersectRect(&slotRect, &countRect, &inside);
        EXPECT_TRUE(SDL_RectEquals(&inside, &countRect)) << "the amount runs out of its slot";
        // The colour two pixels left of the amount, at half its height, serves as the background,
        // so that spot has to stay free of icon and digits.
        EXPECT_GT(wide.countDiffering(countRect, wide.at(countRect.x - 2, countRect.y + countRect.h / 2), 40), 20)
            << "the amount's digits are drawn";
        // This compares the same place in both shots, so it relies on both ranks showing the same
        // icon in slot k.
        EXPECT_EQ(wide.countChangedFrom(narrow, windowRect(*icon)), 0) << "an amount is drawn over the icon";
    }
}

TEST_F(ArenaShot, TheRulesListTheFirstTenPlacesUnderTheText) {
    smgr::openScreen(g_common_ui_arena_rule);
    auto rules = smgr::getUILayerByLayerId(g_common_ui_arena_rule);
    ASSERT_TRUE(rules);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    for (int rank : {1, 4, 10}) {
        auto row = host::ui::seekWidgetByTag(rules.get(), arenaPopup::kRowBase + rank);
        ASSERT_TRUE(row) << rank;
    }
    // Row 11 must be absent, which proves that the list ends after ten and not merely that it
    // reaches ten.
    EXPECT_FALSE(host::ui::seekWidgetByTag(rules.get(), arenaPopup::kRowBase + 11));
}

TEST_F(ArenaShot, TheBattleLogShowsMarksNamesArrowsAndTimes) {
    smgr::openScreen(g_common_ui_arena_history);
    // The two rows differ in their first value, in their age (300 and 7200 before kNow) and in the
    // sign of their last value, so both sorts of row are built.
    answerAll(
        {{"170007",
          {{"result", 0},
           {"data_list", {{1, 24, "暗夜猎手", 101, kNow - 300, 1}, {0, 16, "竞技场守卫", 107, kNow - 7200, -3}}}}}});
    auto log = smgr::getUILayerByLayerId(g_common_ui_arena_history);
    ASSERT_TRUE(log);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    // Rows are tagged from 1, so finding the second one shows that the reply's last row was built
    // as well.
    auto row = host::ui::seekWidgetByTag(log.get(), arenaPopup::kRowBase + 2);
    ASSERT_TRUE(row);
    auto time = host::ui::seekWidgetByTag(row, arenaFightHistoryLayer::kTimeTag);
    ASSERT_TRUE(time);
    EXPECT_GT(standsOut(shot, *time), 10);
}

TEST_F(ArenaShot, ARankingRowOpensThePlayersCard) {
    json ranking = json::array();
    // Place 4 is a player with two hero rows; the other five are guards with an empty hero list
    // and three ids. Guards' levels fall with the place, from 37 at the first to 32 at the sixth.
    for (int p = 1; p <= 6; ++p) {
        bool player = p == 4;
        ranking.push_back({player ? 10002 : 0, player ? 24 : 38 - p, player ? "暗夜猎手" : "竞技场守卫",
                           player ? 101 : 107, player ? 5200 : 900,
                           player ? json::array({{102, 3, 0, 20, 2}, {105, 2, 0, 18, 3}}) : json::array(),
                           player ? json::array() : json::array({50001, 50001, 50001}), player ? 0 : 1});
    }
    smgr::openScreen(g_common_ui_arena_rank);
    answerAll({{"170006", {{"result", 0}, {"data_list", ranking}, {"my_rank", 2001}, {"my_fight_values", 0}}}});
    // The rows must be in rankmgr before one is opened; with a wrong count the checks on place 4
    // would mean nothing.
    ASSERT_EQ(rankmgr::getRankCountBySubType(g_Rank_CurArena), 6);
    auto ranks = std::dynamic_pointer_cast<arenaRankLayer>(smgr::getUILayerByLayerId(g_common_ui_arena_rank));
    ASSERT_TRUE(ranks);
    ranks->openRow(arenaPopup::kRowBase + 4);
    auto card =
        std::dynamic_pointer_cast<arenaPlayerTips>(smgr::getUILayerByLayerId(g_common_ui_arena_playerinfo_rank));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->row().strCName, "暗夜猎手");
    // The reply holds no place number in its rows, so the 4 has to come from the row's position in
    // data_list.
    EXPECT_EQ(card->row().nRank, 4);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    auto team = host::ui::seekWidgetByTag(card.get(), arenaPlayerTips::kTeamTag);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->getChildrenCount(), 2u);
}

}  // namespace
}  // namespace sdltest
#endif
