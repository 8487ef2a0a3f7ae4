// The friends screen with 120 friends on each of its three tabs, the friend detail pop-up, the mail box
// and a long mail in the reader, in the desktop window: rows, counts, buttons and dots drawn, nothing
// under the top bar, no image missing, and a click on the gift button of a row past the hundredth
// sending that friend's gift. SDL_TEST_SHOTS=DIR keeps the pictures.
#ifdef CLIENT_HAVE_SDL
#include <nlohmann/json.hpp>

#include "desktop_sdl/game_screen_fixture.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/mailManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Friend/UIFriend.h"
#include "game/ui/Friend/UIFriendTips.h"
#include "game/ui/Mail/MailBoxLayer.h"
#include "game/ui/Mail/MailLayer.h"
#include "host/ui/ScrollView.h"

namespace sdltest {
namespace {

using nlohmann::json;

// Plays the server to the real friend and mail screens and judges the result by pixels. The tests
// open a screen through smgr, hand canned JSON to the request it makes with answerAll, then fetch
// the layer by its id and draw frames with shoot. Widgets are found by tag, and standsOut counts
// the pixels of a widget that differ from the background just left of it. The reply has to come
// before the screenshot, since the rows are built from its data.
class FriendMailShot : public GameScreenShot {
protected:
    // The player's name set here is also the name of candidate 40004 in the add tab test, which
    // expects that row's button to be gray; change both together.
    void beforeEntering() override {
        eventmgr::reload();
        friendMgr::reload();
        mailMgr::reload();
        netmgr::getCurUserInfo().character_Name = "我自己";
    }
    // A skip or a fatal failure in the base SetUp only returns from that function, so it is
    // checked again here before anything touches the window.
    void SetUp() override {
        GameScreenShot::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadMainSceneSheets();  // the top bar's
    }
    // Builds the reply to 280001 with n friends, ids counting up from 20001. The other fields
    // cycle with the index: i = 117 gives id 20118, level 10 + 57 = 67, head 118, VIP 5 and state
    // 2. The click test relies on that state.
    static json friends(int n) {
        json list = json::array();
        // The widest a row holds: level 100, a 12-character name, VIP 15.
        for (int i = 0; i < n; ++i)
            list.push_back({20001 + i, i == 0 ? 100 : 10 + i % 60,
                            i == 0 ? "名字最长的好友十二个字啊" : "好友" + std::to_string(i + 1), 101 + i % 20,
                            i == 0 ? 15 : i % 16, i % 5});
        // The inner lists begin with a number, so nlohmann keeps them as arrays; a braced list
        // becomes an object only when its elements are all pairs led by a string, as in the return
        // below.
        json requests = {{30001, 5, "新人甲", 102, 0}, {30002, 66, "新人乙", 103, 3}};
        return {{"result", 0}, {"data", {{"friend_list", list}, {"request_list", requests}, {"energy_count", 3}}}};
    }
    // The friend list and the two requests arrive in one reply, so the request tab needs no answer
    // of its own. The result is null when the layer is absent or of another type, which the
    // callers that use it assert first.
    std::shared_ptr<friendLayer> openFriends() {
        smgr::openScreen(g_common_ui_friend);
        answerAll({{"280001", friends(120)}});
        return std::dynamic_pointer_cast<friendLayer>(smgr::getUILayerByLayerId(g_common_ui_friend));
    }
};

TEST_F(FriendMailShot, TheFriendListShowsItsRowsCountsAndGiftButtons) {
    auto screen = openFriends();
    ASSERT_TRUE(screen);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    for (int tag : {friendLayer::kCollectedTag, friendLayer::kCountTag, friendLayer::kCollectAllTag})
        EXPECT_GT(standsOut(shot, *host::ui::seekWidgetByTag(screen.get(), tag)), 20) << tag;
    // Ids 20001 to 20003: the row with the widest values and two ordinary ones.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto row = screen->rowOf(friendLayer::Friends, 20001 + i);
        ASSERT_TRUE(row);
        expectDrawn(shot, host::ui::seekWidgetByTag(row, friendLayer::kGiftTag), "gift button");
        for (int tag : {friendLayer::kHeadTag, friendLayer::kNameTag, friendLayer::kLevelTag})
            EXPECT_GT(standsOut(shot, *host::ui::seekWidgetByTag(row, tag)), 10) << tag;
        // The widest name and level stay inside their row.
        SDL_Rect rowRect = windowRect(*row), name = windowRect(*host::ui::seekWidgetByTag(row, friendLayer::kNameTag)),
                 inside{};
        // The intersection equals the name's rectangle only if the name lies wholly inside the
        // row. A name 200 pixels wide that ran 5 past the edge would leave 195 and fail.
        SDL_IntersectRect(&rowRect, &name, &inside);
        EXPECT_TRUE(SDL_RectEquals(&inside, &name));
    }
    expectClearOfTopBar(*screen);
    expectNothingMissing();
}

TEST_F(FriendMailShot, AClickOnARowPastTheHundredthSendsThatFriendsGift) {
    auto screen = openFriends();
    ASSERT_TRUE(screen);
    auto list = host::ui::seekWidgetByTag<host::ui::ScrollView>(screen.get(), friendLayer::kListBase);
    // Row 118 of 120 is far down the list, so the scroll comes before the screenshot and before
    // the button's window position is worked out for the click.
    list->jumpToBottom();
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    // Friend 118 has state 2 (collect and give back).
    auto row = screen->rowOf(friendLayer::Friends, 20001 + 117);
    ASSERT_TRUE(row);
    auto gift = host::ui::seekWidgetByTag(row, friendLayer::kGiftTag);
    expectDrawn(shot, gift, "gift button of row 118");
    // Opening the screen has already sent requests; with those cleared, whatever is in net.sent
    // below follows from the click.
    net.sent.clear();
    answered.clear();
    // The button's centre is given in its own coordinates and converted through the world
    // position, so the scroll offset is included.
    click(toWindow(*gift, {gift->getContentSize().width / 2, gift->getContentSize().height / 2}));
    shoot(2);
    eventmgr::update(0.016f);
    ASSERT_FALSE(net.sent.empty());
    EXPECT_TRUE(net.sent.back().url.ends_with("280002"));
    // A body without friend_id yields 0, which cannot equal 20118, so a missing field fails the
    // comparison.
    EXPECT_EQ(json::parse(net.sent.back().body).value("friend_id", 0), 20001 + 117);
}

TEST_F(FriendMailShot, TheRequestAndAddTabsShowTheirRowsAndTheSearchBox) {
    auto screen = openFriends();
    ASSERT_TRUE(screen);
    screen->showPanel(friendLayer::Requests);
    Shot requests = shoot(2);
    ASSERT_TRUE(requests.ok());
    auto request = screen->rowOf(friendLayer::Requests, 30002);
    ASSERT_TRUE(request);
    for (int tag : {friendLayer::kAgreeTag, friendLayer::kRefuseTag})
        expectDrawn(requests, host::ui::seekWidgetByTag(request, tag), "request button");

    json candidates = json::array();
    // Three of the eight rows are special: index 1 has its sixth field set, index 2 its seventh,
    // and index 3 carries the player's own name.
    for (int i = 0; i < 8; ++i)
        candidates.push_back({40001 + i, 20 + i, i == 3 ? "我自己" : "路人" + std::to_string(i), 101 + i, i % 4,
                              i == 1 ? 1 : 0, i == 2 ? 1 : 0});
    screen->showPanel(friendLayer::Add);
    answerAll({{"280008", {{"result", 0}, {"data_list", candidates}}}});
    Shot add = shoot(2);
    ASSERT_TRUE(add.ok());
    EXPECT_GT(standsOut(add, *host::ui::seekWidgetByTag(screen.get(), friendLayer::kSearchTag)), 20);
    expectDrawn(add, host::ui::seekWidgetByTag(screen.get(), friendLayer::kSearchHolderTag), "search box");
    for (std::int64_t id : {40001, 40002, 40004}) {
        auto button = host::ui::seekWidgetByTag(screen->rowOf(friendLayer::Add, id), friendLayer::kAddTag);
        expectDrawn(add, button, "add button");
        // The third argument is the expected state: gray for 40004, the player's own row, and not
        // gray for 40001 and 40002.
        expectGray(add, *button, id == 40004, "add button");
    }
    expectNothingMissing();
}

TEST_F(FriendMailShot, TheDetailShowsTheFriendsCardAndTeam) {
    openFriends();
    // The detail is opened for the first friend, over the friends screen, and the reply below
    // repeats that friend's id, name and level.
    smgr::openScreen(g_common_ui_friend_detail, std::int64_t{20001});
    json heroes = json::array();
    for (int i = 0; i < 6; ++i) heroes.push_back({101 + i, 2, 0, 20 + i, 2 + i % 3, json::array(), json::array(), 3});
    answerAll({{"280011",
                {{"result", 0},
                 {"data",
                  {{"char_id", 20001},
                   {"char_level", 100},
                   {"icon_id", 101},
                   {"char_name", "名字最长的好友十二个字啊"},
                   {"career_list", heroes},
                   {"partner_list", json::array()},
                   {"fight_values", 9999999},
                   {"rank", 12345}}}}}});
    auto tips = std::dynamic_pointer_cast<friendTips>(smgr::getUILayerByLayerId(g_common_ui_friend_detail));
    // The null check comes first, so a missing layer fails the test instead of being dereferenced.
    ASSERT_TRUE(tips && tips->loaded());
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    auto area = host::ui::seekWidgetByTag(tips.get(), friendTips::kHeroAreaTag);
    // One tile for each of the six heroes sent and none for the empty partner list. Being fatal,
    // this also guarantees that back() below has a tile to return.
    ASSERT_EQ(area->getChildrenCount(), 6u);
    SDL_Rect areaRect = windowRect(*area);
    for (const auto& tile : area->getChildren()) EXPECT_GT(standsOut(shot, *tile), 100);
    // Compares right edges, with 4 pixels of tolerance: an area from x = 300 that is 400 wide lets
    // the last tile end at 704 at most. This takes the last child to be the rightmost tile.
    EXPECT_LE(windowRect(*area->getChildren().back()).x + windowRect(*area->getChildren().back()).w,
              areaRect.x + areaRect.w + 4)
        << "six tiles fit the hero area";
    for (int tag : {friendTips::kRankTag, friendTips::kFightTag, friendTips::kBattleTag, friendTips::kDeleteTag})
        EXPECT_GT(standsOut(shot, *host::ui::seekWidgetByTag(tips.get(), tag)), 20) << tag;
    expectNothingMissing();
}

TEST_F(FriendMailShot, TheMailBoxAndALongMailWithAttachments) {
    json mails = json::array();
    // Dates step back one day (86400 seconds) per mail, so mail 1 is the newest, and it also has
    // the longest title. Ids start at 1 and match the positions in the list.
    for (int i = 0; i < 7; ++i)
        mails.push_back({i + 1, i < 3 ? 1 : 2, 1'800'000'000 - i * 86400, i == 0 ? 1 : 0,
                         i == 0 ? "系统补偿：服务器维护期间的全服奖励" : "邮件" + std::to_string(i + 1)});
    smgr::openScreen(g_common_ui_mailBox);
    answerAll({{"180002", {{"result", 0}, {"data_list", mails}}}});
    auto box = std::dynamic_pointer_cast<mailBoxLayer>(smgr::getUILayerByLayerId(g_common_ui_mailBox));
    ASSERT_TRUE(box);
    Shot list = shoot(3);
    ASSERT_TRUE(list.ok());
    for (int i = 1; i <= 3; ++i) {
        auto row = host::ui::seekWidgetByTag(box.get(), mailBoxLayer::kRowBase + i);
        ASSERT_TRUE(row);
        for (int tag : {mailBoxLayer::kTitleTag, mailBoxLayer::kDateTag})
            EXPECT_GT(standsOut(list, *host::ui::seekWidgetByTag(row, tag)), 10) << i << " " << tag;
    }
    expectClearOfTopBar(*box);

    std::string content;
    // Paragraphs are joined by "||" with none before the first: "第1段…||第2段…". The std::string
    // around "第" is needed because two character pointers cannot be added.
    for (int p = 1; p <= 12; ++p)
        content += (p > 1 ? "||" : "") + std::string("第") + std::to_string(p) +
                   "段：亲爱的玩家，感谢您一直以来的支持，这是一段足够长的文字，用来看换行是否正确。";
    smgr::openScreen(g_common_ui_mail, 1);
    // The last element lists five attachments as pairs of numbers, which stay arrays in the JSON.
    answerAll({{"180003",
                {{"result", 0},
                 {"data_list",
                  {1, content, 0, "", {{g_Virtual_Item_Money, 100}, {1001, 5}, {1002, 99}, {2001, 1}, {1003, 3}}}}}}});
    auto reader = std::dynamic_pointer_cast<mailLayer>(smgr::getUILayerByLayerId(g_common_ui_mail));
    ASSERT_TRUE(reader);
    Shot mail = shoot(3);
    ASSERT_TRUE(mail.ok());
    auto text = host::ui::seekWidgetByTag<host::ui::ScrollView>(reader.get(), mailLayer::kTextTag);
    // The inner container holds the whole text and the content size is the visible part, so a
    // taller container means there is something to scroll.
    EXPECT_GT(text->getInnerContainerSize().height, text->getContentSize().height) << "the long text scrolls";
    EXPECT_GT(standsOut(mail, *text), 200);
    auto panel = host::ui::seekWidgetByTag(reader.get(), mailLayer::kAttachTag);
    // Five attachments were sent; at least four tiles are required, and those present must be
    // visibly drawn.
    EXPECT_GE(panel->getChildrenCount(), 4u);
    for (const auto& tile : panel->getChildren()) EXPECT_GT(standsOut(mail, *tile), 100);
    expectDrawn(mail, host::ui::seekWidgetByTag(reader.get(), mailLayer::kClaimTag), "claim button");
    expectNothingMissing();
}

}  // namespace
}  // namespace sdltest
#endif
