// The chapter map: the carousel's moves, snapping and taps, and the screen's cards, gray look, tabs and
// the stage list it opens.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "game/ui/Dungeon/DungeonSecondary.h"
#include "game/ui/Dungeon/DungeonUI.h"
#include "game/ui/Dungeon/DungeonUIView.h"

namespace {

using chapterMap::Carousel;
using chapterMap::Touch;
using nlohmann::json;

// The middle is where a centred card stands, and the half width is the distance over which cards
// shrink. Card n rests at 200 * n before any move, so card 3 starts at 600, 32 to the right of the
// middle.
constexpr float kMid = 568, kHalf = 568;

TEST(ChapterCarousel, ADragSettlesOnTheCardNearestTheMiddleEasingAQuarterAtATime) {
    Carousel c(15, kMid, kHalf);
    EXPECT_EQ(c.centred(), 3) << "card 3 rests at 600, within 100 of the middle";
    // 300 px to the left: card 4 (800 - 300 = 500) ends within 100 of the middle.
    c.moveBy(-300);
    EXPECT_EQ(c.centred(), 4);
    float offset = c.restingX(4) - kMid;  // -68
    // A quarter of 68 is 17, which leaves 51. The next steps leave 38.25 and about 28.7. A quarter
    // would then be under 8, so the card goes on by 8 at a time until the remainder is smaller,
    // and that last step lands exactly on the middle.
    ASSERT_TRUE(c.snapStep());
    EXPECT_FLOAT_EQ(c.restingX(4) - kMid, offset + 17) << "a quarter of the offset";
    int frames = 1;
    // The limit of 100 ends the loop if the card never settles, and the check after it then fails
    // instead of the test hanging.
    while (c.snapping() && frames < 100) {
        float before = std::fabs(c.restingX(4) - kMid);
        c.snapStep();
        float after = std::fabs(c.restingX(4) - kMid);
        // The last step may be shorter than 8, so a card that has arrived is exempt. The small
        // tolerance allows for rounding in the float positions.
        EXPECT_TRUE(after == 0 || before - after >= chapterMap::kMinSnapStep - 1e-3f) << "never less than 8";
        ++frames;
    }
    EXPECT_FALSE(c.snapping());
    EXPECT_FLOAT_EQ(c.restingX(4), kMid) << "exactly centred";
    EXPECT_FALSE(c.snapStep());
}

TEST(ChapterCarousel, LooksScaleByDistanceAndRaiseTheCentredCard) {
    Carousel c(5, kMid, kHalf);
    auto looks = c.looks();
    ASSERT_EQ(looks.size(), 5u);
    // The looks count from 0 and the chapters from 1, so index 2 is card 3. Each card away from
    // the centred one stands one lower: 99 for card 2 and 98 for card 5.
    EXPECT_EQ(looks[2].zOrder, 100);
    EXPECT_TRUE(looks[2].glow);
    EXPECT_FALSE(looks[1].glow);
    EXPECT_EQ(looks[1].zOrder, 99);
    EXPECT_EQ(looks[4].zOrder, 98);
    // Card 3 is 32 from the middle, so its scale is 1 - 0.4 * 32 / 568, about 0.977.
    EXPECT_NEAR(looks[2].scale, 1 - 0.4f * 32 / kHalf, 1e-5);
    EXPECT_LT(looks[0].scale, looks[1].scale);
    // A drag only previews: the centred chapter and the resting places stay.
    auto dragged = c.looks(-200);
    EXPECT_TRUE(dragged[3].glow);
    EXPECT_EQ(c.centred(), 3);
    EXPECT_FLOAT_EQ(c.restingX(3), 600);
}

TEST(ChapterCarousel, ScrollsToAChapterFromTheCentredOne) {
    Carousel c(15, kMid, kHalf);
    c.scrollTo(5);
    // Going from card 3 to card 5 moves two cards of 197 each, so card 5 lands at 606 and not on
    // 568. That is within 100 of the middle, so it counts as centred.
    EXPECT_FLOAT_EQ(c.restingX(5), 1000 - 197 * 2);
    EXPECT_EQ(c.centred(), 5);
    c.scrollTo(0);
    c.scrollTo(5);
    EXPECT_FLOAT_EQ(c.restingX(5), 1000 - 197 * 2) << "chapter 0 and the centred one move nothing";
}

TEST(ChapterCarousel, TapsAreMovesUnderTenPixels) {
    struct Case {
        float bx, by, ex, ey;
        Touch expected;
    };
    // The centred card stands at (568, 360), 220 by 280.
    for (auto c : {Case{568, 360, 577, 369, Touch::TapCard}, Case{568, 360, 578, 360, Touch::Drag},
                   Case{568, 360, 568, 370, Touch::Drag}, Case{300, 360, 300, 360, Touch::TapOutside},
                   Case{568, 520, 568, 520, Touch::TapNothing}}) {
        EXPECT_EQ(chapterMap::classifyTouch(c.bx, c.by, c.ex, c.ey, 568, 360, 220, 280), c.expected)
            << c.bx << "," << c.by;
    }
}

class ChapterMap : public CampaignTest {
protected:
    std::shared_ptr<dungeonLayer> open() {
        smgr::openScreen(g_common_ui_dungeon);
        step();
        return layer<dungeonLayer>(g_common_ui_dungeon);
    }
    // The carousel eases over many steps, so a test waits 120 of them before it reads positions or
    // taps a card.
    void settle() { step(120); }
};

TEST_F(ChapterMap, ANewPlayerSettlesOnChapterOneWithTheOthersGray) {
    player::setLevel(1);
    progress(json::array({{0, 0, json::array(), json::array()}, {1, 0, json::array(), json::array()}}));
    auto map = open();
    ASSERT_TRUE(map);
    settle();
    EXPECT_EQ(map->carousel().centred(), 1);
    EXPECT_FLOAT_EQ(map->card(1)->getPosition().x, 568);
    // A full red channel means the picture is drawn untinted, and anything below 255 means it is
    // grayed.
    auto image = [&](int chapter) { return map->card(chapter)->getChildByTag(dungeonLayer::kImageTag); };
    EXPECT_EQ(image(1)->getColor().r, 255);
    for (int c = 2; c <= 15; ++c) EXPECT_LT(image(c)->getColor().r, 255) << c;
    EXPECT_EQ(testsupport::Harness::textOf(map->card(1)->getChildByTag(dungeonLayer::kStarLabelTag).get()), "0/15");
    // The hard tab answers with the level toast.
    ASSERT_TRUE(tapIn(map, dungeonLayer::kHardTabTag));
    EXPECT_TRUE(toastShows("8级解锁"));
    EXPECT_EQ(dungeonMgr::getCurChapterType(), g_Dungeon_Difficulty_Normal);
}

TEST_F(ChapterMap, RequestsTheProgressWhenMissingAndSettlesOnTheHighestOpenChapter) {
    // No progress is given beforehand, so opening the map must itself send the request answered
    // below.
    auto map = open();
    ASSERT_TRUE(map);
    json stages = json::array();
    // Clearing every stage of chapters 1 to 4 opens chapter 5, where the map should then come to
    // rest.
    for (int c = 1; c <= 4; ++c)
        for (auto& s : cleared(c, dungeonMgr::getSectionCountByChapterIdx(c))) stages.push_back(s);
    ASSERT_TRUE(answer("130001", {{"result", 0}, {"dungeon_list", json::array({{0, 410, stages, json::array()}})}}));
    settle();
    EXPECT_EQ(map->carousel().centred(), 5);
    auto story = DB_dungeon_resouse::getDataById(5);
    EXPECT_EQ(textIn(map, dungeonLayer::kStoryTag), (*story)[DB_dungeon_resouse::col::dungeon_story].toText());
}

TEST_F(ChapterMap, TappingTheCentredCardOpensItsStagesAndALockedOneSaysSo) {
    progress(json::array({{0, 0, json::array(), json::array()}}));
    auto map = open();
    settle();
    h.tapAt({568, 360});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
    EXPECT_EQ(dungeonMgr::getSelectedChapterIdx(), 1);
    smgr::closeCurUILayer();
    // A tap on the card to the right brings it to the middle; a tap on it then says it is locked.
    h.tapAt({768, 360});
    settle();
    EXPECT_EQ(map->carousel().centred(), 2);
    h.tapAt({568, 360});
    EXPECT_TRUE(toastShows("关卡未开启"));
    // The locked chapter is still recorded as the selected one; only its stage list stays shut.
    EXPECT_EQ(dungeonMgr::getSelectedChapterIdx(), 2);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
}

TEST_F(ChapterMap, HardTabShowsHardStarsAndGraysByTheHardChapters) {
    player::setLevel(10);
    progress(json::array({{0, 105, cleared(1, 5), json::array()}, {1, 0, json::array(), json::array()}}));
    auto map = open();
    settle();
    ASSERT_TRUE(tapIn(map, dungeonLayer::kHardTabTag));
    EXPECT_EQ(map->currentTab(), dungeonLayer::kHardTabTag);
    EXPECT_EQ(dungeonMgr::getCurChapterType(), g_Dungeon_Difficulty_Hard);
    EXPECT_EQ(testsupport::Harness::textOf(map->card(1)->getChildByTag(dungeonLayer::kStarLabelTag).get()), "0/18");
    // Chapters above this number are closed on the hard tab and must be gray, even where normal
    // progress has opened them.
    int open = dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Hard);
    for (int c = 1; c <= 15; ++c)
        EXPECT_EQ(map->card(c)->getChildByTag(dungeonLayer::kImageTag)->getColor().r<255, c> open) << c;
    // A campaign win while the map stands redraws its labels.
    select(g_Dungeon_Difficulty_Hard, 1);
    // Winning a stage with 3 stars must turn 0/18 into 3/18 with no tap and no reopening, so the
    // map has to follow the model while it stands.
    dungeonMgr::processWinSection(g_Dungeon_Difficulty_Hard, 101, 3);
    EXPECT_EQ(testsupport::Harness::textOf(map->card(1)->getChildByTag(dungeonLayer::kStarLabelTag).get()), "3/18");
}

TEST_F(ChapterMap, GuideStepMasksTheCardAndItsTapOpensChapterOne) {
    progress(json::array({{0, 0, json::array(), json::array()}}));
    guideMgr::setCurGuideId(4);
    auto map = open();
    // The card must be at rest before the guide starts, as the finger point is tapped afterwards
    // and has to lie on the card.
    settle();
    map->doGuide();
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    h.tapAt(guideMgr::getFingerPoint());
    EXPECT_EQ(guideMgr::getCurGuideId(), 5);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
    EXPECT_EQ(dungeonMgr::getSelectedChapterIdx(), 1);
}

}  // namespace
