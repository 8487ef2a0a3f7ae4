// The leaderboard and chat screens in the desktop window: every board of the menu with its widest
// values, the own place and the medals, clear of the top bar; the chat's two channels with a long line
// and a line typed into its field, and the question before a paid world line. SDL_TEST_SHOTS=DIR keeps
// the pictures, one per board and tab.
#ifdef CLIENT_HAVE_SDL
#include <nlohmann/json.hpp>

#include "desktop_sdl/game_screen_fixture.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/chatManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/rankManager.h"
#include "game/ui/Chat/ChatUI.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Rank/RankLayer.h"
#include "host/TextureCache.h"
#include "host/ui/ScrollView.h"

namespace sdltest {
namespace {

using nlohmann::json;

// Requests go out through net and are answered by hand: a test opens a screen, calls answer() for
// each request that caused, and only then reads rows or pixels.
class SocialShot : public GameScreenShot {
protected:
    void beforeEntering() override {
        eventmgr::reload();
        rankmgr::init();
        chatMgr::reload();
    }
    // Answers the request last queued with the reply.
    void answer(const json& reply) {
        // Queued requests move on as the event manager is updated, so a few updates run first;
        // without them net.sent could still be empty or end in an older request. The updates after
        // the reply carry it to its handler.
        for (int i = 0; i < 4; ++i) eventmgr::update(0.016f);
        // ASSERT leaves only this helper, not the test. It also keeps size() - 1 from wrapping
        // round on an empty list.
        ASSERT_FALSE(net.sent.empty());
        net.reply(net.sent.size() - 1, reply.dump());
        for (int i = 0; i < 4; ++i) eventmgr::update(0.016f);
    }
    // A board of eight players whose first holds the widest name and value a row can take.
    static json players(bool stars) {
        json rows = json::array();
        for (int i = 1; i <= 8; ++i) {
            std::string name = i == 1 ? "十二个字的名字长长长长长长" : "玩家" + std::to_string(i);
            // Values fall with the place, 198000 for the second row and 192000 for the eighth, so
            // the list is already in board order. The star count, if wanted, is one more column at
            // the end.
            json row = {10000 + i, 99 - i, name, 101 + i, i == 1 ? 99999999 : 200000 - 1000 * i, {{102, 3, 0, 20, 2}}};
            if (stars) row.push_back(i == 1 ? 9999 : 300 - i);
            rows.push_back(row);
        }
        return rows;
    }
    void clickOn(const host::ui::WidgetPtr& w) {
        ASSERT_TRUE(w);
        // The click lands on the widget's centre, worked out in its own coordinates and turned
        // into window pixels. The picture taken after it is not looked at.
        click(toWindow(*w, {w->getContentSize().width / 2, w->getContentSize().height / 2}));
        shoot(1);
    }
    // Every text of the row stands whole inside it and the name does not run into the caption.
    void expectRowFits(const host::ui::WidgetPtr& row, const std::string& what) {
        ASSERT_TRUE(row) << what;
        SDL_Rect r = windowRect(*row);
        for (int tag :
             {rankLayer::kRowNameTag, rankLayer::kRowLevelTag, rankLayer::kRowCaptionTag, rankLayer::kRowValueTag}) {
            auto w = host::ui::seekWidgetByTag(row, tag);
            ASSERT_TRUE(w) << what << " " << tag;
            SDL_Rect t = windowRect(*w);
            // The measured width is multiplied by the widget's own horizontal scale, since a long
            // text may be squeezed to fit: 200 px at a scale of 0.75 count as 150.
            t.w = int(float(t.w) * w->getScaleX());
            EXPECT_GE(t.x, r.x) << what << " " << tag;
            EXPECT_LE(t.x + t.w, r.x + r.w) << what << " " << tag;
        }
        // The loop above has asserted that each of these tags exists, so the lookups can be
        // dereferenced directly.
        SDL_Rect name = windowRect(*host::ui::seekWidgetByTag(row, rankLayer::kRowNameTag));
        auto nameWidget = host::ui::seekWidgetByTag(row, rankLayer::kRowNameTag);
        name.w = int(float(name.w) * nameWidget->getScaleX());
        SDL_Rect caption = windowRect(*host::ui::seekWidgetByTag(row, rankLayer::kRowCaptionTag));
        // Strictly less: a name that starts at 100 and is 80 wide needs a caption at 181 or later.
        EXPECT_LT(name.x + name.w, caption.x) << what;
    }
};

TEST_F(SocialShot, EveryBoardShowsItsRowsMedalsAndOwnPlaceClearOfTheTopBar) {
    smgr::openScreen(g_common_ui_rank);
    auto rank = std::dynamic_pointer_cast<rankLayer>(smgr::getUILayerByLayerId(g_common_ui_rank));
    ASSERT_TRUE(rank);
    // Opening the screen already asks for the fight board, so it is answered here and has a null
    // reply in the table below. The own place is 0, yet the own line must still show.
    answer({{"result", 0}, {"data_list", players(false)}, {"my_rank", 0}, {"my_fight_values", 99999999}});
    // A null reply means the board was answered before the loop. The flag mine tells whether the
    // own line is to be seen; the daily board's reply gives no own place, so there it must be
    // hidden.
    struct Board {
        const char* name;
        int category, subType;
        json reply;
        bool mine;
    };
    json arena = json::array();
    // The third fighter has 50000 - 3 = 49997, the same value the current board's reply gives as
    // the player's own at place 3.
    for (int i = 1; i <= 5; ++i)
        arena.push_back({20000 + i, 30, "竞技者" + std::to_string(i), 102, 50000 - i, json::array(), {50133}, 1});
    json families = json::array();
    // Four is the least that passes, as the loop below reads rows 1 to 4. The first family gets id
    // 501, which the reply names as the player's own.
    for (int i = 1; i <= 4; ++i)
        families.push_back({500 + i, 9, i == 1 ? "长长长的家族名字" : "家族" + std::to_string(i), 99999999 - i});
    // The order matters: the screen starts on the fight board, and the two arena boards share
    // category 2, so going from one to the other takes the list button instead of the category
    // button.
    const Board boards[] = {
        {"fight", 1, g_Rank_FightValue, json(), true},
        {"daily", 2, g_Rank_DailyArena, {{"result", 0}, {"data_list", arena}}, false},
        {"current",
         2,
         g_Rank_CurArena,
         {{"result", 0}, {"data_list", arena}, {"my_rank", 3}, {"my_fight_values", 49997}},
         true},
        {"stars",
         3,
         g_Rank_DungeonStar,
         {{"result", 0}, {"data_list", players(true)}, {"my_rank", 1}, {"my_stars", 9999}},
         true},
        {"family",
         4,
         g_Rank_FamilyContribute,
         {{"result", 0},
          {"data_list", families},
          {"my_rank", 1},
          {"my_family_name", "长长长的家族名字"},
          {"my_family_id", 501}},
         true},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.name);
        // A category click has to land on the wanted board by itself, which the subType check
        // below confirms. A move inside the category goes through the list button.
        if (rank->menu().category() != b.category)
            clickOn(rank->categoryButton(b.category));
        else if (rank->menu().subType() != b.subType)
            clickOn(rank->listButton(b.subType));
        if (!b.reply.is_null()) answer(b.reply);
        // Both are checked before the picture, since a board still waiting for its reply could be
        // judged by rows that are not its own.
        ASSERT_EQ(rank->menu().subType(), b.subType);
        ASSERT_FALSE(rank->menu().busy());
        Shot shot = shoot(50);
        ASSERT_TRUE(shot.ok());
        keep(std::string("rank_") + b.name);
        ASSERT_GT(rank->rowCount(), 3);
        for (int p = 1; p <= 4; ++p) {
            expectDrawn(shot, rank->row(p), "row " + std::to_string(p));
            auto mark = host::ui::seekWidgetByTag(rank->row(p), rankLayer::kRowMarkTag);
            // Exactly one child makes front() valid and shows up a second mark stacked on the
            // first.
            ASSERT_TRUE(mark && mark->getChildrenCount() == 1);
            EXPECT_GT(standsOut(shot, *mark->getChildren().front()), 40) << "the mark of place " << p;
            expectRowFits(rank->row(p), "row " + std::to_string(p));
        }
        auto mine = host::ui::seekWidgetByTag(rank.get(), rankLayer::kMineTag);
        ASSERT_TRUE(mine);
        // Checked both ways: the own line must go away on the daily board and come back on the
        // next one.
        EXPECT_EQ(mine->isVisible(), b.mine);
        if (b.mine) {
            for (int tag : {rankLayer::kMineRankTag, rankLayer::kMineValueTag})
                EXPECT_GT(standsOut(shot, *host::ui::seekWidgetByTag(mine, tag)), 30) << tag;
        }
        auto glow = rank->listButton(b.subType);
        ASSERT_TRUE(glow && glow->isVisible());
    }
    loadMainSceneSheets();
    expectClearOfTopBar(*rank);
    expectNothingMissing();
}

TEST_F(SocialShot, TheChatShowsBothChannelsATypedLineAndTheCostOfAPaidOne) {
    smgr::openScreen(g_common_ui_chat);
    auto chat = std::dynamic_pointer_cast<chatLayer>(smgr::getUILayerByLayerId(g_common_ui_chat));
    ASSERT_TRUE(chat);
    // Column 0 is the channel: 0 for the seven world lines, 1 for the two family lines.
    json rows = json::array();
    for (int i = 1; i <= 6; ++i)
        rows.push_back({0, 100 + i, 101 + i, "玩家" + std::to_string(i), 10 * i, "第" + std::to_string(i) + "句话",
                        1'800'000'000 + 60 * i});
    std::string longText;
    // Twelve times 14 characters make a message of 168.
    for (int i = 0; i < 12; ++i) longText += "这是一句很长的世界频道消息，";
    // Stamped 600 seconds after the base time, while the sixth line has 360, so this is the newest
    // world line.
    rows.push_back({0, 200, 105, "说得多的人", 60, longText, 1'800'000'600});
    for (int i = 1; i <= 2; ++i)
        rows.push_back(
            {1, 300 + i, 103, "家人" + std::to_string(i), 30, "家族消息" + std::to_string(i), 1'800'000'000});
    answer({{"result", 0}, {"data", {{"chat_list", rows}}}});
    // The count of lines sent today is answered as a request of its own, and answer() takes the
    // last one sent, so the two replies cannot change places. With 11 sent, the next line is the
    // twelfth.
    answer({{"result", 0}, {"data", {{"send_count", 11}}}});

    Shot world = shoot(3);
    ASSERT_TRUE(world.ok());
    keep("chat_world");
    const auto& lines = chat->lines(g_ChatType_World);
    // A fatal check, because back() and size() - 2 below need at least two lines.
    ASSERT_EQ(lines.size(), 7u);
    auto panel = host::ui::seekWidgetByTag(chat.get(), chatLayer::kWorldPanelTag);
    SDL_Rect view = windowRect(*panel);
    SDL_Rect newest = windowRect(*lines.back());
    // Window y grows downwards, so y + h is the lower edge.
    EXPECT_LE(newest.y + newest.h, view.y + view.h) << "the newest line stands at the bottom, in sight";
    expectDrawn(world, lines.back(), "the long line");
    auto message = host::ui::seekWidgetByTag(lines.back(), chatLayer::kMessageTag);
    SDL_Rect text = windowRect(*message);
    EXPECT_GE(text.y, newest.y) << "the long message stays inside its line";
    EXPECT_LE(text.y + text.h, newest.y + newest.h);
    EXPECT_GT(standsOut(world, *message), 200);
    SDL_Rect above = windowRect(*lines[lines.size() - 2]);
    EXPECT_LE(above.y + above.h, newest.y) << "lines do not overlap";

    chat->switchPanel(chatLayer::kFamilyPanelTag);
    Shot family = shoot(3);
    keep("chat_family");
    ASSERT_EQ(chat->lines(g_ChatType_Famliy).size(), 2u);
    expectDrawn(family, chat->lines(g_ChatType_Famliy).back(), "a family line");
    // Back to the world channel, since the cost asked about below is that of a world line.
    chat->switchPanel(chatLayer::kWorldPanelTag);

    // Typed into the field as the keyboard commits it.
    auto input = chat->input();
    ASSERT_TRUE(input);
    // The field is clicked first so that it has the focus when the text arrives.
    clickOn(input);
    typeText("大家好");
    Shot typed = shoot(3);
    keep("chat_typed");
    EXPECT_EQ(input->getString(), "大家好");
    EXPECT_GT(standsOut(typed, *input), 100);

    chat->doSendMyText();
    // The cast gives null both for a layer that is not open and for one of another type, so one
    // assertion covers both.
    auto dialog = std::dynamic_pointer_cast<commonDialog>(smgr::getUILayerByLayerId(g_common_ui_dialog));
    ASSERT_TRUE(dialog) << "the twelfth world line today costs";
    Shot asked = shoot(20);
    keep("chat_cost");
    expectDrawn(asked, host::ui::seekWidgetByTag(dialog.get(), commonDialog::kTitleTag), "the cost");
    expectNothingMissing();
}

}  // namespace
}  // namespace sdltest
#endif
