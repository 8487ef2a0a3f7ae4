// The leaderboard screen: its texts, content sizes and slide-in apart from the widgets; the menu's
// selection with its busy flag as a table of taps; and the screen over the fake server: one request
// per board while it is open, the own place, medals and numbers, rows that open the player card (not
// on the family board), a failed board that leaves the last one drawn and the menu answering again.
#include <gtest/gtest.h>

#include <any>

#include "game/define/layerIds.h"
#include "game/define/rankTypes.h"
#include "game/mgr/rankManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Arena/ArenaPopups.h"
#include "game/ui/Rank/RankLayer.h"
#include "game/ui/Rank/RankView.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TextBMFont.h"
#include "social/fixture.h"

namespace {

using nlohmann::json;
using rankView::Menu;

class RankScreen : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Clears boards left by an earlier test; a board that still counted as fetched would be
        // drawn without the request these tests wait for.
        rankmgr::init();
    }
    // Builds the six-field row with one full hero. It lacks the star count that the dungeon board
    // needs, so that board is answered separately.
    static json player(int id, const char* name, int value) {
        return {id, 20 + id % 10, name, 101, value, {{102, 3, 0, 20, 2}}};
    }
    // Row i has the value 10000 - i. With the default own place of 2, the own value 9998 agrees
    // with row 2. Both own values are sent, so the reply also suits boards that read the other
    // one.
    static json board(int rows, int myRank = 2) {
        json list = json::array();
        for (int i = 1; i <= rows; ++i) list.push_back(player(i, "玩家", 10000 - i));
        return ok({{"data_list", list}, {"my_rank", myRank}, {"my_fight_values", 9998}, {"my_stars", 31}});
    }
    // Returns the layer with its first request still unanswered, so the caller can test the
    // loading state before it replies.
    std::shared_ptr<rankLayer> open() {
        smgr::openScreen(g_common_ui_rank);
        return layer<rankLayer>(g_common_ui_rank);
    }
    // Pumps first so that requests still in the queue are counted, then matches the code at the
    // end of the address. The count covers the whole test, not the time since the last call.
    int sentCount(const std::string& code) {
        pump();
        int n = 0;
        for (const auto& s : net.sent) n += s.url.ends_with(code) ? 1 : 0;
        return n;
    }
    std::string text(const host::ui::WidgetPtr& root, int tag) {
        return h.textOf(host::ui::seekWidgetByTag(root, tag).get());
    }
    // Gives null when the board is missing or is not a scroll view. The pointer does not own the
    // view, so the layer must outlive its use.
    host::ui::ScrollView* boardView(rankLayer& r) {
        return dynamic_cast<host::ui::ScrollView*>(host::ui::seekWidgetByTag(&r, rankLayer::kBoardTag).get());
    }
};

TEST_F(RankScreen, TextsContentsAndSlideInFollowTheBoard) {
    struct Mine {
        int board;
        MyRankInfo mine;
        const char* rank;
        const char* value;
    };
    // A place of 0 means unranked and is worded, not printed as a number. The value may still be
    // shown, as with 700 in the second case. The family board has its own wording and shows a name
    // in place of a value, which is blank without a family.
    for (const Mine& c : {Mine{g_Rank_FightValue, {3, 9000, "", 0}, "我的排名:3", "我的战斗力:9000"},
                          Mine{g_Rank_CurArena, {0, 700, "", 0}, "我的排名:未上榜", "我的战斗力:700"},
                          Mine{g_Rank_DungeonStar, {12, 45, "", 0}, "我的排名:12", "我的副本星数:45"},
                          Mine{g_Rank_FamilyContribute, {0, 0, "", 0}, "我的组织排名:未上榜", "我的组织:"},
                          Mine{g_Rank_FamilyContribute, {4, 0, "夜巡会", 501}, "我的组织排名:4", "我的组织:夜巡会"}}) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(rankView::mineOf(c.board, c.mine), (rankView::Mine{c.rank, c.value}));
    }
    // The three values differ, so taking the wrong field for a board cannot pass unnoticed.
    RankRowRecord row;
    row.strCName = "夜巡会";
    row.nCId = 501;
    row.nFightValue = 900;
    row.nDungeonStar = 40;
    row.nExp = 12000;
    struct Row {
        int board;
        const char* caption;
        std::int64_t value;
        const char* name;
        bool card;
    };
    // The family board is the odd one out: its name carries the id in brackets, and its rows do
    // not open a card.
    for (const Row& c : {Row{g_Rank_FightValue, "战斗力:", 900, "夜巡会", true},
                         Row{g_Rank_DailyArena, "战斗力:", 900, "夜巡会", true},
                         Row{g_Rank_DungeonStar, "副本星数:", 40, "夜巡会", true},
                         Row{g_Rank_FamilyContribute, "总贡献:", 12000, "夜巡会(501)", false}}) {
        SCOPED_TRACE(c.board);
        EXPECT_STREQ(rankView::captionOf(c.board), c.caption);
        EXPECT_EQ(rankView::valueOf(c.board, row), c.value);
        EXPECT_EQ(rankView::nameOf(c.board, row), c.name);
        EXPECT_EQ(rankView::rowOpensCard(c.board), c.card);
    }
    struct Fit {
        int rows;
        bool mine;
        rankView::Content content;
    };
    // A row is 76 high, and the view is 425 with the own place shown or 465 without it. Five rows
    // need 380 and fit in 425. Six need 456, which is too much for 425 but not for 465. Seven need
    // 532 and bounce even in the taller view. Content that fits takes the height of the view.
    for (const Fit& c : {Fit{0, true, {425, false}}, Fit{5, true, {425, false}}, Fit{6, true, {456, true}},
                         Fit{6, false, {465, false}}, Fit{7, false, {532, true}}}) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(rankView::boardContent(c.rows, c.mine), c.content);
    }
    // Four category buttons and two board buttons need 228 + 106 + 24 = 358. That fits in 500, so
    // the view's height is used, but not in 300, where the menu scrolls.
    EXPECT_EQ(rankView::menuContent(4, 2, 500), (rankView::Content{500, false}));
    EXPECT_EQ(rankView::menuContent(4, 2, 300), (rankView::Content{4 * 57 + 2 * 53 + 24, true}));
    // Row n slides for n/12 of a second, so lower rows arrive later. From the eighth row the time
    // is 0 and the row stands in place at once.
    EXPECT_FLOAT_EQ(rankView::slideTime(1), 1.0f / 12);
    EXPECT_FLOAT_EQ(rankView::slideTime(7), 7.0f / 12);
    EXPECT_EQ(rankView::slideTime(8), 0);
}

TEST_F(RankScreen, TheMenuHoldsTapsWhileBusyAndAFailedBoardGoesBackToTheOneDrawn) {
    // The first three are actions on the menu; the last two report how the request for a board
    // ended.
    enum Step { Open, Category, List, Drawn, Failed };
    struct Tap {
        Step step;
        int arg;
        // What the screen must do after the step, followed by the selection and the busy flag the
        // menu must then hold.
        Menu::Do does;
        int category, subType;
        bool busy;
    };
    // One menu goes through the whole table, so a line is valid just after the ones above it. The
    // selection moves as soon as a tap is taken and the drawn board is remembered apart from it.
    // That is why the failure on category 3 returns to board 3 of category 2, the last one drawn,
    // and not to the first board of that category.
    Menu m;
    const Tap taps[] = {
        {Open, 0, Menu::Do::BuildMenu, 1, 1, true},
        {Category, 2, Menu::Do::Nothing, 1, 1, true},  // busy: the first board is still on its way
        {Failed, 0, Menu::Do::Nothing, 1, 1, false},   // nothing drawn yet: the selection stays
        {List, 1, Menu::Do::ShowList, 1, 1, true},     // so the same board may be asked again
        {Drawn, 0, Menu::Do::Nothing, 1, 1, false},
        {List, 1, Menu::Do::Nothing, 1, 1, false},       // the board shown
        {Category, 1, Menu::Do::Nothing, 1, 1, false},   // the category shown
        {Category, 2, Menu::Do::BuildMenu, 2, 2, true},  // its first board
        {List, 3, Menu::Do::Nothing, 2, 2, true},
        {Drawn, 0, Menu::Do::Nothing, 2, 2, false},
        {List, 3, Menu::Do::ShowList, 2, 3, true},
        {Drawn, 0, Menu::Do::Nothing, 2, 3, false},
        {Category, 3, Menu::Do::BuildMenu, 3, 4, true},
        {Failed, 0, Menu::Do::RestoreMenu, 2, 3, false},
        {Category, 3, Menu::Do::BuildMenu, 3, 4, true},
        {Drawn, 0, Menu::Do::Nothing, 3, 4, false},
        {Category, 9, Menu::Do::Nothing, 3, 4, false},  // no such category
    };
    int i = 0;
    for (const Tap& t : taps) {
        SCOPED_TRACE(i++);
        // drawn() reports no action, so for that step the value set here is what gets compared.
        Menu::Do does = Menu::Do::Nothing;
        switch (t.step) {
            case Open: does = m.open(); break;
            case Category: does = m.tapCategory(t.arg); break;
            case List: does = m.tapList(t.arg); break;
            case Drawn: m.drawn(); break;
            case Failed: does = m.failed(); break;
        }
        EXPECT_EQ(does, t.does);
        EXPECT_EQ(m.category(), t.category);
        EXPECT_EQ(m.subType(), t.subType);
        EXPECT_EQ(m.busy(), t.busy);
        // Rows follow the same flag as the menu: while a board is loading, a tap on a row of the
        // old one is not taken.
        EXPECT_EQ(m.mayTapRow(), !t.busy);
    }
}

TEST_F(RankScreen, EachBoardIsFetchedOnceAndDrawnWithItsOwnPlaceMedalsAndNumbers) {
    auto r = open();
    ASSERT_TRUE(r);
    // Opening the screen asks for the first board without a tap.
    EXPECT_EQ(lastCode(), "300002");
    ASSERT_TRUE(r->categoryButton(1));
    EXPECT_EQ(r->categoryButton(1)->getName(), rankLayer::kCategoryName);
    // The tap does reach the button; it is the busy menu that turns it down, which the missing
    // 300001 request shows.
    EXPECT_TRUE(h.tap(r->categoryButton(2)));
    EXPECT_EQ(sentCount("300001"), 0) << "taps wait while the first board loads";
    // Six rows are the fewest that overflow the shorter view, and the own place 0 brings up the
    // wording for unranked.
    answer(board(6, 0));
    ASSERT_EQ(r->rowCount(), 6);
    auto mine = host::ui::seekWidgetByTag(r.get(), rankLayer::kMineTag);
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ(text(mine, rankLayer::kMineRankTag), "我的排名:未上榜");
    EXPECT_EQ(text(mine, rankLayer::kMineValueTag), "我的战斗力:9998");
    auto* view = boardView(*r);
    ASSERT_TRUE(view);
    // This is the visible height of the view. The rows stand in an inner container that is 456
    // high.
    EXPECT_EQ(view->getContentSize().height, 425);
    EXPECT_TRUE(view->isBounceEnabled()) << "six rows pass the 425 view";
    // The first three places are marked with a picture. The fourth, checked below, gets its number
    // as text.
    for (int p : {1, 3}) {
        auto mark = host::ui::seekWidgetByTag(r->row(p), rankLayer::kRowMarkTag);
        ASSERT_TRUE(mark && mark->getChildrenCount() == 1) << p;
        EXPECT_TRUE(std::dynamic_pointer_cast<host::ui::ImageView>(mark->getChildren().front())) << p;
    }
    auto fourth = host::ui::seekWidgetByTag(r->row(4), rankLayer::kRowMarkTag);
    ASSERT_TRUE(fourth && fourth->getChildrenCount() == 1);
    EXPECT_EQ(h.textOf(fourth->getChildren().front().get()), "4");
    EXPECT_EQ(text(r->row(2), rankLayer::kRowValueTag), "9998");
    EXPECT_EQ(text(r->row(2), rankLayer::kRowCaptionTag), "战斗力:");
    EXPECT_EQ(r->row(1)->getName(), rankLayer::kRowName);
    // The first rows slide in from the right; after their time they stand in one column from the top.
    EXPECT_GT(r->row(7 - 1)->getPositionX(), 0);
    // Row 6 has the longest slide here, 6/12 of a second, so the steps must cover at least that
    // before positions are compared.
    step(60);
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(r->row(p)->getPositionX(), 0) << p;
        // Heights are measured from the bottom, so the first row has the largest: 456 - 76 = 380,
        // down to 0 for the sixth.
        EXPECT_EQ(r->row(p)->getPositionY(), view->getInnerContainerSize().height - float(p) * 76) << p;
    }

    // The arena category opens on its daily board: no own place, the taller view.
    EXPECT_TRUE(h.tap(r->categoryButton(2)));
    EXPECT_EQ(lastCode(), "300001");
    // Either outcome is accepted: the button may have been removed or merely hidden.
    EXPECT_FALSE(r->listButton(1) && r->listButton(1)->isVisible()) << "the first category's boards fold away";
    ASSERT_TRUE(r->listButton(2) && r->listButton(3));
    answer(ok({{"data_list", json::array({{5, 20, "守卫", 107, 300, json::array(), {50133}, 1}})}}));
    // Hiding the own place frees 40 of height, which is why the view grows from 425 to 465.
    EXPECT_FALSE(mine->isVisible());
    EXPECT_EQ(view->getContentSize().height, 465);
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_EQ(r->rowCount(), 1);
    EXPECT_TRUE(h.tap(r->listButton(3)));
    EXPECT_EQ(lastCode(), "170006");
    answer(board(2));
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ(text(mine, rankLayer::kMineRankTag), "我的排名:2");

    // Back to boards already fetched: drawn at once, nothing asked again.
    std::size_t sent = net.sent.size();
    EXPECT_TRUE(h.tap(r->listButton(2)));
    EXPECT_EQ(r->rowCount(), 1);
    EXPECT_TRUE(h.tap(r->categoryButton(1)));
    EXPECT_EQ(r->rowCount(), 6);
    // Without this a request still waiting in the queue would be missed and the sizes would match
    // by accident.
    pump();
    EXPECT_EQ(net.sent.size(), sent);

    // Closing drops the boards: the next opening asks again.
    smgr::closeCurUILayer();
    EXPECT_FALSE(rankmgr::getRequestByRankType(g_Rank_FightValue));
    r = open();
    // The total is 2 because the request from the first opening is still in the record.
    EXPECT_EQ(sentCount("300002"), 2);
}

TEST_F(RankScreen, PlayerRowsOpenTheCardFamilyRowsDoNot) {
    auto r = open();
    ASSERT_TRUE(r);
    answer(board(3));
    // Lets the rows finish sliding so that the tap meets row 2 at its final place.
    step(60);
    ASSERT_TRUE(h.tap(r->row(2)));
    auto card = layer<arenaPlayerTips>(g_common_ui_arena_playerinfo_rank);
    ASSERT_TRUE(card);
    // The id and the place are both 2 here because board() numbers its players from 1 in order.
    EXPECT_EQ(card->row().nCId, 2);
    EXPECT_EQ(card->row().nRank, 2);
    // Takes the card off the top and leaves the leaderboard below it open, so the menu can be
    // tapped again.
    smgr::closeCurUILayer();

    ASSERT_TRUE(h.tap(r->categoryButton(4)));
    EXPECT_EQ(lastCode(), "300005");
    answer(ok({{"data_list", {{501, 3, "夜巡会", 12000}, {502, 2, "灯塔", 800}}},
               {"my_rank", 1},
               {"my_family_name", "夜巡会"},
               {"my_family_id", 501}}));
    ASSERT_EQ(r->rowCount(), 2);
    EXPECT_EQ(text(r->row(1), rankLayer::kRowNameTag), "夜巡会(501)");
    EXPECT_EQ(text(r->row(1), rankLayer::kRowValueTag), "12000");
    EXPECT_EQ(text(r->row(1), rankLayer::kRowCaptionTag), "总贡献:");
    step(60);
    // The result of the tap is left unchecked, since a row that takes no taps is as good as one
    // that ignores them. What counts is that no card opens.
    h.tap(r->row(1));
    EXPECT_FALSE(layer<arenaPlayerTips>(g_common_ui_arena_playerinfo_rank));
}

TEST_F(RankScreen, AFailedBoardLeavesTheLastOneDrawnAndTheMenuAnswersAgain) {
    auto r = open();
    ASSERT_TRUE(r);
    answer(board(3));
    // Board 300003 has not been fetched yet, so this tap starts a request and makes the menu busy
    // until it is answered.
    ASSERT_TRUE(h.tap(r->categoryButton(3)));
    EXPECT_EQ(lastCode(), "300003");
    answer(json{{"result", 1}});
    EXPECT_FALSE(r->menu().busy());
    EXPECT_EQ(r->menu().category(), 1) << "the menu goes back to the board still drawn";
    // The three rows of the first board stay while the new one loads and after it fails; rows are
    // replaced when a board is drawn.
    EXPECT_EQ(r->rowCount(), 3);
    EXPECT_TRUE(r->listButton(1) && r->listButton(1)->isVisible());
    ASSERT_TRUE(h.tap(r->categoryButton(3)));
    // A refused board does not count as fetched, so the second tap asks the server again instead
    // of drawing an empty list.
    EXPECT_EQ(sentCount("300003"), 2) << "the failed board is asked for again";
    // This time the request succeeds with no rows. That counts as a drawn board: the old three
    // rows go and the own place changes to the star wording.
    answer(ok({{"data_list", json::array()}, {"my_rank", 0}, {"my_stars", 0}}));
    EXPECT_EQ(r->rowCount(), 0);
    auto mine = host::ui::seekWidgetByTag(r.get(), rankLayer::kMineTag);
    ASSERT_TRUE(mine && mine->isVisible()) << "an empty board still shows the own place";
    EXPECT_EQ(text(mine, rankLayer::kMineRankTag), "我的排名:未上榜");
    EXPECT_EQ(text(mine, rankLayer::kMineValueTag), "我的副本星数:0");
}

TEST_F(RankScreen, AReplyAfterTheScreenHasGoneDrawsNothing) {
    auto r = open();
    ASSERT_TRUE(r);
    // The request has to be on its way before the screen closes, or there would be no late reply
    // to answer.
    pump();
    smgr::closeCurUILayer();
    answer(board(3));
    // The test's shared pointer keeps the layer alive after it leaves the scene, so its row count
    // can still be read. The reply must find that the screen is gone and add no rows to it.
    EXPECT_EQ(r->rowCount(), 0);
}

}  // namespace
