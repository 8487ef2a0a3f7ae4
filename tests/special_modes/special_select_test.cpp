// The special dungeon screen: the cards of each weekday from the schedule, today's counts, the gray
// cards of other days, the tabs, taps on cards, the recount after a fight, and the replies it waits for.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/define/eventIds.h"
#include "game/mgr/eventManager.h"
#include "game/ui/Dungeon/SDungeonSelect.h"
#include "game/ui/Dungeon/SDungeonSelectView.h"

namespace {

using nlohmann::json;
using sdungeonSelect::kCardTagBase;

class SpecialSelect : public ModesTest {
protected:
    // The screen opened and its 130006 answered with the reply.
    std::shared_ptr<SDungenSelectLayer> openWith(const json& reply) {
        auto screen = open<SDungenSelectLayer>(g_common_ui_sdungeon_select);
        if (!screen || !answer("130006", reply)) return nullptr;
        step();
        return screen;
    }
    static json info(int weekDay, const json& wins = json::array()) {
        return {{"result", 0}, {"week_day", weekDay}, {"dungeon_list", wins}};
    }
    // The cards on the strip: chapter, count text and whether drawn in colour, in slot order.
    static std::vector<std::tuple<int, std::string, bool>> cardsOn(const SDungenSelectLayer& s) {
        std::vector<std::pair<float, std::tuple<int, std::string, bool>>> found;
        for (auto& c : s.strip()->getChildren()) {
            auto* label = SDungenSelectLayer::countLabel(*c);
            found.push_back({c->getPositionX(),
                             {c->getTag() - kCardTagBase, label ? label->getString() : "?", c->getColor().r == 255}});
        }
        std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<std::tuple<int, std::string, bool>> out;
        out.reserve(found.size());
        for (auto& f : found) out.push_back(f.second);
        return out;
    }
    bool tapCard(int chapter) {
        auto screen = layer<SDungenSelectLayer>(g_common_ui_sdungeon_select);
        auto card = screen ? screen->strip()->getChildByTag(kCardTagBase + chapter) : nullptr;
        return h.tap(std::dynamic_pointer_cast<host::ui::Widget>(card));
    }
};

TEST_F(SpecialSelect, EachWeekdayShowsItsScheduledChapters) {
    today(3);
    struct Case {
        int day;
        std::vector<int> chapters;
    };
    const Case cases[] = {
        {1, {103, 101, 104, 105}}, {2, {103, 102, 104, 105}}, {7, {103, 101, 102, 104, 105}}, {8, {}}, {0, {}}};
    for (const auto& c : cases) {
        std::vector<int> chapters;
        for (const auto& card : sdungeonSelect::cardsOfDay(c.day)) chapters.push_back(card.chapter);
        EXPECT_EQ(chapters, c.chapters) << c.day;
    }
    // Slots by entry position; only the day shown as today counts its wins and is enterable.
    auto wed = sdungeonSelect::cardsOfDay(3);
    EXPECT_EQ(wed[1].x(), 173 + 344);
    EXPECT_TRUE(wed[0].today);
    EXPECT_FALSE(sdungeonSelect::cardsOfDay(1)[0].today);
    EXPECT_EQ(sdungeonSelect::innerWidth(4, 1076), 4 * 346);
    EXPECT_TRUE(sdungeonSelect::bounces(4, 1076));
    EXPECT_EQ(sdungeonSelect::innerWidth(3, 1076), 1076);
    EXPECT_FALSE(sdungeonSelect::bounces(3, 1076));
}

TEST_F(SpecialSelect, TodaysTabShowsTheWinsLeftInColourAndOtherDaysGrayWithFullCounts) {
    auto screen = openWith(info(7, json::array({{101, 2}, {103, 3}})));
    ASSERT_TRUE(screen);
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Special);
    EXPECT_EQ(screen->shownTab(), 111);
    using C = std::tuple<int, std::string, bool>;
    EXPECT_EQ(cardsOn(*screen),
              (std::vector<C>{
                  {103, "0/3", true}, {101, "1/3", true}, {102, "3/3", true}, {104, "3/3", true}, {105, "3/3", true}}));
    auto sunday = host::ui::seekWidgetByTag(screen.get(), 111);
    EXPECT_FALSE(sunday->isBright());
    EXPECT_FALSE(sunday->isTouchEnabled()) << "the chosen tab ignores touches";
    auto marker = host::ui::seekWidgetByTag(screen.get(), SDungenSelectLayer::kMarkerTag);
    EXPECT_TRUE(shown(marker.get()));
    EXPECT_EQ(marker->getPositionX(), sunday->getPositionX());

    ASSERT_TRUE(tapIn(screen, 105));  // Monday
    EXPECT_FALSE(screen->todayShown());
    EXPECT_EQ(cardsOn(*screen),
              (std::vector<C>{{103, "3/3", false}, {101, "3/3", false}, {104, "3/3", false}, {105, "3/3", false}}));
    EXPECT_TRUE(sunday->isBright());
    EXPECT_TRUE(sunday->isTouchEnabled());
    ASSERT_TRUE(tapCard(101));
    EXPECT_TRUE(toastShows("关卡未开启"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_sdungeon_difficulty));

    ASSERT_TRUE(tapIn(screen, 111));
    EXPECT_EQ(std::get<1>(cardsOn(*screen)[1]), "1/3");
    // A card with no wins left still enters: the stage choice holds the limit.
    ASSERT_TRUE(tapCard(103));
    step();
    EXPECT_EQ(dungeonMgr::getSDungeonChapterId(), 103);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_sdungeon_difficulty));
}

TEST_F(SpecialSelect, TheRecountAfterAFightChangesOnlyTheChosenChaptersCard) {
    auto screen = openWith(info(1, json::array({{101, 1}})));
    ASSERT_TRUE(screen);
    dungeonMgr::setSDungeonChapterId(101);
    dungeonMgr::winCurSpecialSection();
    eventmgr::dispatchEvent(g_Event_Refresh_SpecialDungeon, 0);
    step();
    using C = std::tuple<int, std::string, bool>;
    EXPECT_EQ(cardsOn(*screen),
              (std::vector<C>{{103, "3/3", true}, {101, "1/3", true}, {104, "3/3", true}, {105, "3/3", true}}));
    // On another day's tab the chapter's card keeps its full count.
    ASSERT_TRUE(tapIn(screen, 107));
    dungeonMgr::winCurSpecialSection();
    eventmgr::dispatchEvent(g_Event_Refresh_SpecialDungeon, 0);
    step();
    EXPECT_EQ(std::get<1>(cardsOn(*screen)[1]), "3/3");
}

TEST_F(SpecialSelect, ARefusedOrLateReplyLeavesNoCardsAndNothingBroken) {
    // Refused, with no earlier reply: no cards, no tab chosen; the tabs show gray cards that do not enter.
    auto screen = openWith(json{{"result", 106}});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->shownTab(), 0);
    EXPECT_TRUE(screen->strip()->getChildren().empty());
    ASSERT_TRUE(tapIn(screen, 105));
    EXPECT_EQ(cardsOn(*screen).size(), 4u);
    EXPECT_FALSE(std::get<2>(cardsOn(*screen)[0]));
    ASSERT_TRUE(tapCard(103));
    EXPECT_TRUE(toastShows("关卡未开启"));
    smgr::closeAllUILayer();
    step();

    // A weekday without a schedule row: no cards.
    screen = openWith(info(9));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->strip()->getChildren().empty());
    smgr::closeAllUILayer();
    step();

    // The screen closed before its reply: the manager takes it, nothing on screen.
    smgr::openScreen(g_common_ui_sdungeon_select);
    step();
    smgr::closeAllUILayer();
    step();
    ASSERT_TRUE(answer("130006", info(2, json::array({{102, 1}}))));
    step();
    EXPECT_EQ(dungeonMgr::getSDungeonDayIdx(), 2);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_sdungeon_select));
}

TEST_F(SpecialSelect, TheTutorialStepEntersTodaysFirstChapter) {
    guideMgr::setCurGuideId(213);
    auto screen = openWith(info(2));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(smgr::checkGuiderLayerExist());
    screen->guideCallback();
    step();
    EXPECT_EQ(guideMgr::getCurGuideId(), 214);
    EXPECT_EQ(dungeonMgr::getSDungeonChapterId(), 103);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_sdungeon_difficulty));
}

}  // namespace
