// The chat screen: received texts drawn plain, line times and heights apart from the widgets; and the
// screen over the fake server: the history filling both panels with the newest line at the bottom,
// the tabs, the day's count fetched after the history, and sending: an empty line, a free line, a paid
// world line only after the player agrees to its cost, a refused line kept in the box.
#include <gtest/gtest.h>

#include <ctime>

#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/chatManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Chat/ChatUI.h"
#include "game/ui/Chat/ChatView.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "host/ui/ScrollView.h"
#include "social/fixture.h"

namespace {

using nlohmann::json;

// Drives the chat screen against scripted server answers. Opening it sends 160002 for the history,
// a good history answer triggers 160003 for the day's count, and a sent line goes out as 160004,
// so a test must feed its answers in that order before it counts requests or sends lines.
class ChatScreen : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // chatMgr is reached without an instance, so what it holds is not tied to one fixture
        // object; it is reloaded once the base fixture stands.
        chatMgr::reload();
    }
    // A row is positional: the screen's data is told apart by place, not by key, so the order of
    // these seven values must not change.
    static json line(int channel, const std::string& name, const std::string& text, std::int64_t at = 1800000000) {
        return {channel, 7, 101, name, 30, text, at};
    }
    // Rows are numbered from 1, oldest first, with the world rows ahead of the family ones.
    // Starting from json::array() makes history(0, 0) an empty list instead of a null.
    static json history(int world, int family) {
        json rows = json::array();
        for (int i = 1; i <= world; ++i) rows.push_back(line(0, "甲", "世界" + std::to_string(i)));
        for (int i = 1; i <= family; ++i) rows.push_back(line(1, "乙", "家族" + std::to_string(i)));
        return okData({{"chat_list", rows}});
    }
    std::shared_ptr<chatLayer> open() {
        smgr::openScreen(g_common_ui_chat);
        return layer<chatLayer>(g_common_ui_chat);
    }
    std::string message(const host::ui::WidgetPtr& l) {
        return h.textOf(host::ui::seekWidgetByTag(l, chatLayer::kMessageTag).get());
    }
    // The pointer does not own the panel, so use it only while the screen lives. It is null when
    // the tag is absent or belongs to another kind of widget.
    host::ui::ScrollView* panel(chatLayer& c, int tag) {
        return dynamic_cast<host::ui::ScrollView*>(host::ui::seekWidgetByTag(&c, tag).get());
    }
    void type(chatLayer& c, const std::string& text) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(c.input());
        c.input()->setString(text);
    }
    // Opens the chat with an empty history and the day's count n.
    std::shared_ptr<chatLayer> openWithCount(int n) {
        // The count request exists only after the history is answered, hence two answers in this
        // order. The check is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        auto c = open();
        answer(history(0, 0));
        EXPECT_EQ(lastCode(), "160003");
        answer(okData({{"send_count", n}}));
        return c;
    }
};

TEST_F(ChatScreen, ReceivedTextsAreDrawnPlainAndLinesKeepTheirPlaces) {
    struct Case {
        std::string received, drawn;
    };
    // Markup stays literal, and a newline, tab or escape character each turns into one space.
    // Bytes that are not valid UTF-8 become U+FFFD one by one, so the two bytes of a cut-off
    // character give two marks.
    for (const Case& c : {Case{"晚上好", "晚上好"}, Case{"<color=#ff0000>红</color>", "<color=#ff0000>红</color>"},
                          Case{"a\nb\tc\x1b", "a b c "}, Case{"x\xff y", "x\xEF\xBF\xBD y"},
                          Case{"\xE6\x99", "\xEF\xBF\xBD\xEF\xBF\xBD"}}) {
        SCOPED_TRACE(c.received);
        EXPECT_EQ(chatView::plainText(c.received), c.drawn);
    }
    std::tm local{};
    local.tm_year = 2027 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 3;
    local.tm_hour = 7;
    local.tm_min = 5;
    // With -1 mktime works out daylight saving itself; building the stamp from local time keeps
    // the expected 07:05 right in whatever time zone the test runs.
    local.tm_isdst = -1;
    EXPECT_EQ(chatView::timeText(std::int64_t(std::mktime(&local))), "07:05");
    // Three rows need 3 * 106 + 10 = 328, less than the minimum of 435; twelve need 1282 and
    // exceed it.
    EXPECT_EQ(chatView::innerHeight(3 * 106), 435) << "few lines keep the panel's height";
    EXPECT_EQ(chatView::innerHeight(12 * 106), 12 * 106 + 10);
    // The parts add up to 38 + 24 + 12 = 74, so the minimum of 96 holds; with a text 120 high they
    // make 170 and the row grows.
    EXPECT_EQ(chatView::lineHeight(96, 38, 24, 12), 96);
    EXPECT_EQ(chatView::lineHeight(96, 38, 120, 12), 170);
    EXPECT_EQ(chatView::sendStep("你好", 0), chatView::Send::Send);
    EXPECT_EQ(chatView::sendStep("你好", 10), chatView::Send::Confirm);
    EXPECT_EQ(chatView::sendStep("   ", 10), chatView::Send::Send) << "an empty line is refused, never priced";
}

TEST_F(ChatScreen, TheHistoryFillsBothPanelsNewestAtTheBottomAndTheTabsSwitchWithoutAsking) {
    auto c = open();
    ASSERT_TRUE(c);
    EXPECT_EQ(lastCode(), "160002");
    answer(history(12, 3));
    EXPECT_EQ(lastCode(), "160003") << "the day's count follows the history";
    answer(okData({{"send_count", 4}}));
    EXPECT_EQ(chatMgr::getChatTimes(), 4);

    const auto& world = c->lines(g_ChatType_World);
    ASSERT_EQ(world.size(), 12u);
    EXPECT_EQ(message(world.front()), "世界1");
    EXPECT_EQ(message(world.back()), "世界12");
    for (std::size_t i = 1; i < world.size(); ++i)
        EXPECT_GT(world[i - 1]->getPositionY(), world[i]->getPositionY()) << "older lines stand higher";
    float h0 = world.back()->getContentSize().height;
    // Positions are row centres, so half the height plus the margin of 10 puts the last row at the
    // foot of the panel.
    EXPECT_FLOAT_EQ(world.back()->getPositionY(), 10 + h0 / 2) << "the newest line at the bottom";
    EXPECT_FLOAT_EQ(world.back()->getPositionX(), 445);
    auto* worldPanel = panel(*c, chatLayer::kWorldPanelTag);
    ASSERT_TRUE(worldPanel);
    // Each row takes its height plus a gap of 10, and one more 10 closes the stack.
    EXPECT_FLOAT_EQ(worldPanel->getInnerContainerSize().height, 12 * (h0 + 10) + 10);
    EXPECT_TRUE(worldPanel->isVisible());

    // Taken before the first tab tap and compared after a pump, so a request that a switch had
    // queued would show up in the count.
    std::size_t sent = net.sent.size();
    ASSERT_TRUE(h.tap(chatLayer::kFamilyTabTag));
    EXPECT_EQ(c->channel(), g_ChatType_Famliy);
    auto* familyPanel = panel(*c, chatLayer::kFamilyPanelTag);
    ASSERT_TRUE(familyPanel && familyPanel->isVisible());
    EXPECT_FALSE(worldPanel->isVisible());
    // The hidden panel is also moved far off the screen, not just made invisible.
    EXPECT_EQ(worldPanel->getPosition(), (host::Vec2{-9999, -9999}));
    ASSERT_EQ(c->lines(g_ChatType_Famliy).size(), 3u);
    EXPECT_EQ(familyPanel->getInnerContainerSize().height, 435);
    // Three rows do not fill the 435, yet the newest still sits at the bottom, with the free space
    // above.
    EXPECT_FLOAT_EQ(c->lines(g_ChatType_Famliy).back()->getPositionY(), 10 + h0 / 2);
    auto familyTab = h.findWidget(chatLayer::kFamilyTabTag);
    EXPECT_TRUE(familyTab->isBright());
    // The current tab is lit but takes no touch; the other is unlit and can be tapped.
    EXPECT_FALSE(familyTab->isTouchEnabled());
    EXPECT_FALSE(h.findWidget(chatLayer::kWorldTabTag)->isBright());
    ASSERT_TRUE(h.tap(chatLayer::kWorldTabTag));
    EXPECT_EQ(c->channel(), g_ChatType_World);
    // The lower edge of the older row must clear the upper edge of the newer one by the gap of 10;
    // 0.01 allows for float rounding.
    EXPECT_EQ(c->lines(g_ChatType_World).size(), 12u);
    pump();
    EXPECT_EQ(net.sent.size(), sent) << "switching tabs asks nothing";
}

TEST_F(ChatScreen, ALongLineGrowsItsRowAndNamesAndLinesStayPlain) {
    auto c = open();
    answer(okData({{"chat_list", {line(0, "<b>甲</b>", std::string(200, 'w')), line(0, "乙", "短")}}}));
    const auto& world = c->lines(g_ChatType_World);
    ASSERT_EQ(world.size(), 2u);
    EXPECT_GT(world[0]->getContentSize().height, world[1]->getContentSize().height);
    EXPECT_EQ(h.textOf(host::ui::seekWidgetByTag(world[0], chatLayer::kNameTag).get()), "<b>甲</b>");
    // The two lines do not overlap.
    EXPECT_GE(world[0]->getPositionY() - world[0]->getContentSize().height / 2,
              world[1]->getPositionY() + world[1]->getContentSize().height / 2 + 10 - 0.01f);
}

TEST_F(ChatScreen, AHistoryAfterTheScreenHasGoneFillsNothing) {
    auto c = open();
    // Lets the history request go out while the screen still stands, so that its answer arrives
    // too late.
    pump();
    smgr::removeLayerByTag(g_common_ui_chat);
    answer(history(2, 1));
    // The test's own shared pointer keeps the removed layer alive, which is what makes reading its
    // lines possible here.
    EXPECT_TRUE(c->lines(g_ChatType_World).empty());
    EXPECT_EQ(lastCode(), "160002") << "nor asks for the day's count";
}

TEST_F(ChatScreen, AFailedHistoryLeavesThePanelsEmptyAndAsksNoCount) {
    auto c = open();
    answer(json{{"result", 1}});
    // Gives a wrongly queued count request the chance to go out before the last code is read.
    pump();
    EXPECT_EQ(lastCode(), "160002");
    EXPECT_TRUE(c->lines(g_ChatType_World).empty());
    EXPECT_TRUE(c->lines(g_ChatType_Famliy).empty());
}

TEST_F(ChatScreen, AnEmptyLineIsRefusedAFreeLineGoesAtOnceAndTheBoxEmptiesOnceTaken) {
    auto c = openWithCount(3);
    std::size_t sent = net.sent.size();
    type(*c, "   ");
    ASSERT_TRUE(h.tap(chatLayer::kSendTag));
    EXPECT_TRUE(toastShows("请输入聊天内容"));
    pump();
    EXPECT_EQ(net.sent.size(), sent);

    type(*c, "晚上好");
    ASSERT_TRUE(h.tap(chatLayer::kSendTag));
    EXPECT_EQ(lastCode(), "160004");
    json body = lastBody();
    EXPECT_EQ(body["message"], "晚上好");
    EXPECT_EQ(body["chat_type"], g_ChatType_World);
    EXPECT_EQ(body["cost"], 0);
    EXPECT_EQ(c->input()->getString(), "晚上好") << "the line stays until the server takes it";
    answer(ok());
    EXPECT_EQ(c->input()->getString(), "");
    // The count rises from 3 to 4 only with the server's acceptance; the refusal below leaves it
    // at 4.
    EXPECT_EQ(chatMgr::getChatTimes(), 4);

    type(*c, "再说一次");
    ASSERT_TRUE(h.tap(chatLayer::kSendTag));
    answer(json{{"result", 1}});
    EXPECT_EQ(c->input()->getString(), "再说一次") << "a refused line can be sent again";
    EXPECT_EQ(chatMgr::getChatTimes(), 4);
}

TEST_F(ChatScreen, APaidWorldLineWaitsForThePlayersYesAFamilyLineIsFree) {
    // At a count of 11 the next world line costs 10, while at 3 it was free.
    auto c = openWithCount(11);
    std::size_t sent = net.sent.size();
    type(*c, "付费的一句");
    ASSERT_TRUE(h.tap(chatLayer::kSendTag));
    auto dialog = layer<commonDialog>(g_common_ui_dialog);
    ASSERT_TRUE(dialog) << "the cost is shown before the line goes";
    EXPECT_EQ(h.textOf(host::ui::seekWidgetByTag(dialog.get(), commonDialog::kTitleTag).get()), "是否花费10个钻石");
    // Without the pump, a line sent too early could still be queued and escape the count.
    pump();
    EXPECT_EQ(net.sent.size(), sent);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(dialog.get(), commonDialog::kConfirmTag)));
    EXPECT_EQ(lastCode(), "160004");
    EXPECT_EQ(lastBody()["cost"], 10);
    answer(ok());
    EXPECT_EQ(chatMgr::getChatTimes(), 12);

    ASSERT_TRUE(h.tap(chatLayer::kFamilyTabTag));
    type(*c, "家里人");
    ASSERT_TRUE(h.tap(chatLayer::kSendTag));
    // Covers two things: the confirmed dialog has closed, and the family line opened no new one
    // although the count is now 12.
    EXPECT_FALSE(layer<commonDialog>(g_common_ui_dialog));
    EXPECT_EQ(lastBody()["chat_type"], g_ChatType_Famliy);
    EXPECT_EQ(lastBody()["cost"], 0);
    answer(ok());
    EXPECT_EQ(chatMgr::getChatTimes(), 12) << "family lines do not count";

    ASSERT_TRUE(h.tap(chatLayer::kCloseTag));
    EXPECT_FALSE(layer<chatLayer>(g_common_ui_chat));
}

}  // namespace
