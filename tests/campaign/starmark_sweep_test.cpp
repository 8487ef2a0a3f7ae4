// The star-mark screen's cards, costs and level-ups, and the sweep result's rows.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/ui/Dungeon/SweepResult.h"
#include "game/ui/StarMark/StarMarkLayer.h"
#include "game/ui/StarMark/StarMarkView.h"

namespace {

using nlohmann::json;

// Feeds star-mark and sweep replies to the dungeon manager and checks what the rule functions and
// the two screens make of them. A star-mark reply gives the level reached, the spare stars and the
// cards opened in the current set of seven; faces, tier and cost are worked out from these. The
// sweep screen shows the result the manager holds, so the result is processed before the screen
// opens. Rows and effects take time, so the tests step frames, 60 to the second, to look before
// and after they land.
class StarMark : public CampaignTest {
protected:
    // A fatal assertion needs a function that returns void, so this helper can use one, while open
    // below, which returns the layer, has to use EXPECT.
    static void track(int level, int spare, const json& opened) {
        ASSERT_TRUE(dungeonMgr::processStarMarkInfoData(
            json{{"result", 0}, {"data", {{"star_count", level}, {"dungeon_stars", spare}, {"star_list", opened}}}}
                .dump()));
    }
    std::shared_ptr<starMarkLayer> open(int level, int spare, const json& opened) {
        smgr::openScreen(g_common_ui_starMark);
        step();
        EXPECT_TRUE(answer(
            "290001",
            {{"result", 0}, {"data", {{"star_count", level}, {"dungeon_stars", spare}, {"star_list", opened}}}}));
        return layer<starMarkLayer>(g_common_ui_starMark);
    }
};

TEST_F(StarMark, CardsShowTheLevelsTheyGaveInOpeningOrder) {
    track(10, 0, json::array({5, 2, 7}));
    // The last opened card gave the current level and earlier ones count back from it: with level
    // 10 and three cards open, the first gave 10 - 3 + 1 = 8.
    EXPECT_EQ(starMark::cardFace(5), starMark::levelFace(8));
    EXPECT_EQ(starMark::cardFace(2), starMark::levelFace(9));
    EXPECT_EQ(starMark::cardFace(7), starMark::levelFace(10));
    for (int c : {1, 3, 4, 6}) EXPECT_EQ(starMark::cardFace(c), starMark::kFaceDown) << c;
    EXPECT_EQ(starMark::tierOf(10), 1);
    EXPECT_EQ(starMark::cardPosition(1), host::Vec2(0, 190));
    EXPECT_EQ(starMark::cardPosition(7), host::Vec2(0, -5));
}

TEST_F(StarMark, CostsAndTheChecksOfOpeningACard) {
    struct Case {
        int level, spare;
        long long coin;
        json opened;
        int card;
        starMark::Open expected;
    };
    // The first three cases sit on the border of the first level's price, 6 stars and 1000 coins.
    // The last two have plenty of both, so what stops them is the opened card or the full track of
    // 105 levels, 15 sets of seven.
    const Case cases[] = {
        {0, 6, 1000, json::array(), 1, starMark::Open::Send},
        {0, 5, 1000, json::array(), 1, starMark::Open::NoStars},
        {0, 6, 999, json::array(), 1, starMark::Open::NoCoin},
        {1, 50, 100000, json::array({3}), 3, starMark::Open::AlreadyOpen},
        {105, 50, 100000, json::array(), 1, starMark::Open::TrackFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        track(c.level, c.spare, c.opened);
        player::setCoin(c.coin);
        EXPECT_EQ(starMark::checkOpen(c.card), c.expected);
    }
    track(0, 0, json::array());
    auto cost = starMark::nextCost();
    EXPECT_TRUE(cost.exists);
    EXPECT_EQ(cost.stars, 6);
    EXPECT_EQ(cost.coin, 1000);
    track(19, 0, json::array());
    EXPECT_EQ(starMark::nextCost().coin, 39000);
    EXPECT_EQ(starMark::attributes(7), (std::vector<int>{302, 86, 43, 4}));
    EXPECT_EQ(starMark::attributes(0), (std::vector<int>{0, 0, 0, 0}));
    // Compared with level 6, only the fourth value has risen, from 0 to the 4 listed above for
    // level 7.
    EXPECT_EQ(starMark::gains(7), (std::vector<std::pair<int, int>>{{4, 4}})) << "only speed grows at level 7";
}

TEST_F(StarMark, ScreenShowsTheTrackAndOpensACardAfterTheServerAccepts) {
    player::setCoin(5000);
    auto screen = open(0, 8, json::array());
    ASSERT_TRUE(screen);
    EXPECT_EQ(textIn(screen, starMarkLayer::kTierTag), "0");
    EXPECT_EQ(textIn(screen, starMarkLayer::kSpareTag), "8");
    EXPECT_EQ(textIn(screen, starMarkLayer::kStarCostTag), "6");
    EXPECT_EQ(textIn(screen, starMarkLayer::kCoinCostTag), "1000");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(textIn(screen, starMarkLayer::kAttrBase + i), "0");
    for (int c = 1; c <= 7; ++c) ASSERT_TRUE(screen->card(c)) << c;
    ASSERT_TRUE(h.tap(screen->card(4)));
    auto body = lastBody("290002");
    EXPECT_EQ(body["index"], 4);
    ASSERT_TRUE(answer(
        "290002",
        {{"result", 0}, {"data", {{"star_count", 1}, {"dungeon_stars", 2}, {"star_list", {4}}, {"money", 4000}}}}));
    EXPECT_TRUE(screen->effectRunning());
    // The reply's numbers are shown at once, 8 - 6 = 2 stars, while the flip still runs and blocks
    // further taps.
    EXPECT_EQ(textIn(screen, starMarkLayer::kSpareTag), "2");
    h.tap(screen->card(5));
    EXPECT_EQ(sentCount("290002"), 1) << "taps wait for the flip";
    step(70);
    EXPECT_FALSE(screen->effectRunning());
    EXPECT_FALSE(screen->card(4)->isTouchEnabled());
    // Too few stars now: the toast, nothing sent.
    ASSERT_TRUE(h.tap(screen->card(5)));
    EXPECT_TRUE(toastShows("关卡星数不足"));
    EXPECT_EQ(sentCount("290002"), 1);
}

TEST_F(StarMark, TheSeventhCardRaisesTheTierAndDealsSevenNewCards) {
    player::setCoin(100000);
    // Level 13 is tier 1 with six cards open. The seventh brings level 14, and 14 / 7 makes tier
    // 2; the reply's empty card list starts the next set.
    auto screen = open(13, 50, json::array({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(textIn(screen, starMarkLayer::kTierTag), "1");
    ASSERT_TRUE(h.tap(screen->card(7)));
    ASSERT_TRUE(answer(
        "290002",
        {{"result", 0},
         {"data", {{"star_count", 14}, {"dungeon_stars", 40}, {"star_list", json::array()}, {"money", 90000}}}}));
    EXPECT_EQ(textIn(screen, starMarkLayer::kTierTag), "1") << "the tier effect writes the new tier";
    step(60 * 4);
    EXPECT_EQ(textIn(screen, starMarkLayer::kTierTag), "2");
    EXPECT_TRUE(toastShows("星痕等级提升"));
    EXPECT_EQ(screen->dealIndex(), 8);
    for (int c = 1; c <= 7; ++c) {
        ASSERT_TRUE(screen->card(c)) << c;
        EXPECT_TRUE(screen->card(c)->isTouchEnabled()) << c;
        EXPECT_EQ(screen->card(c)->getPosition(), starMark::cardPosition(c)) << c;
    }
}

TEST_F(StarMark, TheTracksBonusReachesEveryHeroWhateverTheCurrentType) {
    own(hero(101), true);
    // Hero 123 is owned but not in the team, and both heroes exist before the track arrives, so
    // the reply has to reach heroes outside the current formation.
    own(hero(123));
    player::setFormationType(g_Formation_Type_Grell);  // lists 101 only
    track(7, 0, json::array());
    EXPECT_EQ(player::getFellowByFellowId(123)->dungeonStar, 7);
    EXPECT_EQ(player::getFellowByFellowId(101)->dungeonStar, 7);
}

class SweepResult : public CampaignTest {
protected:
    // The layer is returned without a step, so each test times the rows from the moment of
    // opening. The totals grow with the rounds, 100 and 6 for each.
    std::shared_ptr<sweepResultLayer> sweep(int rounds, const json& bonus) {
        json lists = json::array();
        for (int r = 0; r < rounds; ++r) lists.push_back(json::array({{10 + r, 1001, 1}}));
        EXPECT_TRUE(dungeonMgr::processDungeonSweep(
            json{{"result", 0}, {"data", {0, 100 * rounds, 6 * rounds, lists, bonus}}}.dump()));
        topMenu::get();  // the top bar whose buttons the pop-up hides
        smgr::openScreen(g_common_ui_dungeon_sweepresult);
        return layer<sweepResultLayer>(g_common_ui_dungeon_sweepresult);
    }
};

TEST_F(SweepResult, RoundsSlideInOneAfterAnotherThenTheBonusRow) {
    auto pop = sweep(10, json::array({{30, 1002, 2}}));
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->roundCount(), 10);
    step();
    EXPECT_FALSE(topMenu::getBtnShowState()) << "the top bar's buttons hide while it shows";
    // Eleven rows at 0.6 seconds take about 6.6, within the limit of 8; stepping one frame at a
    // time stops the loop as soon as the last has landed.
    for (int i = 0; i < 60 * 8 && !pop->finished(); ++i) step();
    ASSERT_TRUE(pop->finished());
    ASSERT_EQ(pop->shownRows().size(), 11u);
    for (int r = 1; r <= 10; ++r) {
        auto row = pop->shownRows()[std::size_t(r - 1)];
        EXPECT_EQ(textIn(row, sweepResultLayer::kTitleTag), "第" + std::to_string(r) + "轮");
        // A row shows its share of the totals: 1000 / 10 = 100 and 60 / 10 = 6.
        EXPECT_EQ(textIn(host::ui::seekWidgetByTag(row, 201), sweepResultLayer::kSlotCountTag), "100");
        EXPECT_EQ(textIn(host::ui::seekWidgetByTag(row, 202), sweepResultLayer::kSlotCountTag), "6");
        EXPECT_FALSE(host::ui::seekWidgetByTag(row, 203)->isVisible());
    }
    EXPECT_NEAR(pop->scroll()->getScrolledPercentVertical(), 100, 0.5);
    h.tapAt({568, 320});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon_sweepresult));
    EXPECT_TRUE(topMenu::getBtnShowState());
}

TEST_F(SweepResult, ATapClosesOnlyOnceTheBonusRowHasLanded) {
    auto pop = sweep(1, json::array());
    step(40);  // the round's row has landed (0.6 s), the bonus row not yet
    EXPECT_FALSE(pop->finished());
    h.tapAt({568, 320});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon_sweepresult));
    step(40);
    EXPECT_TRUE(pop->finished());
    EXPECT_EQ(pop->shownRows().size(), 2u) << "an empty bonus list still gives its row";
    h.tapAt({568, 320});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon_sweepresult));
}

TEST_F(SweepResult, AnOwedLevelUpOpensAsTheLastRoundLandsOnce) {
    auto pop = sweep(2, json::array());
    // With two rounds the second row lands at about 72 frames: 40 is too early, 80 is past it, and
    // 120 is past the bonus row at 108. The flag is cleared as the level-up opens, so the bonus
    // row does not open it again.
    player::setLevelUpStart(true);
    step(40);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));
    step(40);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_levelUp));
    EXPECT_FALSE(player::getLevelUpStart());
    smgr::removeLayerByTag(g_common_ui_levelUp);
    step(40);
    EXPECT_TRUE(pop->finished());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));
}

TEST_F(SweepResult, ClosingAtItsGuideStepHandsOnTheNextStep) {
    auto pop = sweep(1, json::array());
    guideMgr::setCurGuideId(258);
    // One round and the bonus row take about 72 frames, so after 80 the tap can close the pop-up.
    step(80);
    ASSERT_TRUE(pop->finished());
    h.tapAt({568, 320});
    EXPECT_EQ(guideMgr::getCurGuideId(), 259);
}

}  // namespace
