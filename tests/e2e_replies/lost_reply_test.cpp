// Requests whose reply is lost after the stand-in applied them, over loopback: the retry dialog sends
// the same request again under its request id, the stand-in answers with its first reply, and what the
// screens show equals what the stand-in holds, applied once. The same bytes sent again by a stranger
// change nothing; a negative number in a body is refused before the request is handled.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/define/GlobalDefine.h"
#include "game/define/dungeonDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/define/tipsDefine.h"
#include "game/fight/fightReport.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/gameRequest.h"
#include "game/ui/Arena/ArenaUI.h"
#include "game/ui/Arena/ArenaView.h"
#include "game/ui/Bag/BagView.h"
#include "game/ui/Fellow/LevelUpBatch.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/UIReconnect.h"
#include "game/ui/kit/FitLabel.h"
#include "native/net_support.h"
#include "native/wire/cipher.h"
#include "support/ScreensE2E.h"

namespace {

using nlohmann::json;

class LostReplies : public ScreensE2E {
protected:
    // The reply the stand-in has from the server for a request (its raw text), without changing the model.
    std::string serverReply(const std::function<void(netmgr::Callback)>& send) {
        std::string reply = await(send);
        smgr::removeWaitingLayer();
        return reply;
    }
    json serverBase() {
        return json::parse(
            serverReply([](netmgr::Callback cb) { player::requestCharacterBaseInfo(std::move(cb)); }))["data"];
    }
    json wallet() { return {player::getCoin(), player::getStrength(), player::getExp()}; }
    json serverWallet() {
        json base = serverBase();
        return {base["money"], base["energy"], base["char_exp"]};
    }
    // The text of a plate of the top bar and of a value on the arena screen, as drawn.
    static std::string plate(int tag) {
        auto w = host::ui::seekWidgetByTag(topMenu::get().get(), tag);
        auto label = w ? w->getChildByTag(topMenu::kPlateLabelTag) : nullptr;
        return label ? kit::labelString(*label) : "<none>";
    }
    static std::string arenaValue(int tag) {
        auto w = widget(g_common_ui_arena, tag);
        auto label = w ? host::ui::seekWidgetByTag(w, arenaLayer::kValueTag) : nullptr;
        return label ? kit::labelString(*label) : "<none>";
    }
    // Attempts used today at campaign stage 101.
    static int stageAttempts() { return dungeonMgr::getSectionChallengeTimesById(101); }
    int serverStageAttempts() {
        json list = json::parse(serverReply(dungeonMgr::requestDungeonInfo))["dungeon_list"];
        for (const auto& row : list[0][2])
            if (row[0] == 101) return row[2];
        return 0;
    }
    json serverArena() {
        json data = json::parse(serverReply(arenaMgr::requestArenaInfo))["data"];
        return {data["count"], data["rank"]};
    }
    int serverRoom() {
        json list = json::parse(serverReply(detentionHouseMgr::requestDetentionInfo))["data"]["floor_list"];
        for (const auto& row : list)
            if (row[0] == 1) return row[1];
        return 0;
    }
    static int room() {
        const auto* r = detentionHouseMgr::getFloorListById(1);
        return r ? r->roomId : -1;
    }

    // The reply of the next request of that code is lost after the stand-in applied it; `act` sends it as
    // the screen does, the retry dialog comes, and its button sends it again.
    void loseOneReplyAndRetry(int code, const std::function<void()>& act) {
        auto set = control("fault", {{"code", code}, {"afterHandler", true}, {"drop", true}, {"times", 1}});
        ASSERT_EQ(set.value("ok", false), true) << set;
        act();
        ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_common_reconnect); })) << "no retry offered";
        tapOn(g_common_reconnect, UIReconnectLayer::kButtonTag);
        ASSERT_TRUE(settled());
        EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
        smgr::removeLayerByTag(g_fight_resultWin_layer);
        smgr::removeLayerByTag(g_fight_resultLose_layer);
        smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
        smgr::removeLayerByTag(g_common_ui_levelUp);
        runUntil([] { return false; }, 5);
    }

    // The last request of that code as the stand-in received it, posted again byte for byte.
    std::string replay(int code) {
        auto last = nettest::parse(
            nettest::roundTrip(standin.url("game") + "_control/last?code=" + std::to_string(code), "get", "", false));
        std::string url = standin.url("game");
        int port = std::stoi(url.substr(url.rfind(':') + 1));
        std::string body = last.value("wire", "");
        std::string request =
            "POST /" + std::to_string(code) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + wire::kGameUserHeader + ": " +
            last.value("userHeader", "") +
            "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        int fd = nettest::connectLoopback(port);
        if (fd < 0) return "";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) got.append(buf, size_t(n));
        ::close(fd);
        return got.substr(0, got.find("\r\n"));
    }

    // The arena's screen with its opponents in, the first of them chosen.
    void chooseArenaOpponent() {
        smgr::openScreen(g_common_ui_arena);
        ASSERT_TRUE(runUntil([] {
            return arenaMgr::isEnemyListFresh() && arenaMgr::getMyRank() > 0 &&
                   player::getBattleListCountByType(g_Formation_Type_Arena) > 0 &&
                   !smgr::checkLayerExist(g_common_waiting);
        }));
        auto arena = std::dynamic_pointer_cast<arenaLayer>(smgr::getUILayerByLayerId(g_common_ui_arena));
        ASSERT_TRUE(arena);
        ASSERT_EQ(arenaView::challenge(1, arena->countdown()), arenaView::Challenge::Fight);
    }
    // Detention room 1 of floor 1 with its enemies in, as its preview leaves it.
    void enterDetentionRoom() {
        ASSERT_TRUE(detentionHouseMgr::processDetentionInfo(await(detentionHouseMgr::requestDetentionInfo)));
        detentionHouseMgr::setCurRoomInfo(1, 1);
        player::setFormationType(g_Formation_Type_DetentionF1);
        player::initDetentionBattleIdList(1, {102, 105});
        ASSERT_TRUE(detentionHouseMgr::processDetentionEnemyInfo(
            await([](const netmgr::Callback& cb) { detentionHouseMgr::requestDetentionEnemyInfo(cb, 1, 1); })));
    }
    void reportStageWin() {
        dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
        dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
        dungeonMgr::setSelectedChapterIdx(1);
        dungeonMgr::setSectionId(1);
        fightReport::report(g_Dungeon_Type_Normal, true, 3);
    }
};

TEST_F(LostReplies, EachRequestIsAppliedOnceAndTheScreensShowTheStandInsNumbers) {
    // Level 31 (3500 experience, 171 short of the next): every mode below is open.
    enterLevelled("lost01", 3500);
    ASSERT_GE(player::getLevel(), 30);
    ASSERT_TRUE(topMenu::isLoaded());
    ASSERT_TRUE(dungeonMgr::processDungeonInfo(await(dungeonMgr::requestDungeonInfo)));
    auto events = std::make_shared<fellowView::LevelUpEvents>();
    fellowView::LevelUpBatch batch(events);
    auto hero = player::getFellowByFellowId(102);
    ASSERT_TRUE(hero);
    std::int64_t book = fellowView::expSlot(1)->itemId;

    struct Case {
        const char* name;
        int code;
        std::function<void()> prepare;  // what the screen has done before it sends
        std::function<void()> act;      // the request, sent as the screen sends it
        std::function<json()> shown;    // the numbers the screens show
        std::function<json()> held;     // the same numbers as the stand-in holds them
        // What `held` is after one application, from before; a number only the rules of the game give
        // (a level, a rank) is taken from after.
        std::function<json(const json& before, const json& after)> once;
    };
    auto heroRow = [&] { return *serverRows::fellowRow(serverHero(102)); };
    const Case cases[] = {
        {"a level-up batch", 120003, [] {}, [&] { ASSERT_TRUE(batch.feedOnce(hero)); },
         [&] {
             return json{hero->getExp(), hero->level, bagCount(book)};
         },
         [&] {
             auto row = heroRow();
             return json{row.exp, row.level, serverCount(book)};
         },
         [](const json& b, const json& a) {
             return json{b[0].get<std::int64_t>() + 100, a[1], b[2].get<int>() - 1};
         }},
        {"a gift", 210001, [] {},
         [] { bagView::sendGiftUse(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 5001), {}, {}); },
         [&] {
             return json{player::getCoin(), bagCount(5001), bagCount(101)};
         },
         [&] {
             return json{serverCoin(), serverCount(5001), serverCount(101)};
         },
         [](const json& b, const json&) {
             return json{b[0].get<std::int64_t>() + 100000, b[1].get<int>() - 1, b[2].get<int>() + 5};
         }},
        {"a sale", 110004, [] {}, [] { ASSERT_TRUE(bagView::sendSale(1010, 2, {}, {})); },
         [&] {
             return json{player::getCoin(), bagCount(1010)};
         },
         [&] {
             return json{serverCoin(), serverCount(1010)};
         },
         [](const json& b, const json&) {
             return json{b[0].get<std::int64_t>() + 400, b[1].get<int>() - 2};
         }},
        {"a stage result", 130002, [] {}, [&] { reportStageWin(); },
         [&] {
             return json{wallet(), stageAttempts()};
         },
         [&] {
             return json{serverWallet(), serverStageAttempts()};
         },
         [](const json& b, const json&) {
             json w = b[0];
             return json{{w[0].get<std::int64_t>() + 100, w[1].get<std::int64_t>() - 6, w[2].get<std::int64_t>() + 6},
                         b[1].get<int>() + 1};
         }},
        {"an arena result", 170004, [&] { chooseArenaOpponent(); },
         [] { fightReport::report(g_Dungeon_Type_Arena, true, 3); },
         [] {
             return json{arenaMgr::getFightCountToday(), std::stoi("0" + arenaValue(arenaLayer::kMyRankTag))};
         },
         [&] { return serverArena(); },
         [](const json& b, const json& a) {
             return json{b[0].get<int>() + 1, a[1]};
         }},
        {"a detention result", 260003, [&] { enterDetentionRoom(); },
         [] {
             // Won: every enemy of the room has fallen.
             fightReport::report(g_Dungeon_Type_Detention, true, 3,
                                 {{}, detentionHouseMgr::getEnemyMonsterIdTable().monsterIds});
         },
         [] { return json{room()}; }, [&] { return json{serverRoom()}; },
         [](const json& b, const json&) { return json{b[0].get<int>() + 1}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        json before = c.held();
        loseOneReplyAndRetry(c.code, c.act);
        json held = c.held();
        EXPECT_EQ(c.shown(), held);
        EXPECT_EQ(held, c.once(before, held)) << "applied once";
        // The top bar draws the stand-in's banknotes and strength.
        json base = serverBase();
        EXPECT_EQ(plate(g_ADD_MONEY_TAG), topMenu::shortAmount(base["money"].get<std::int64_t>()));
        std::string strength = plate(g_ADD_POWER_TAG);
        EXPECT_EQ(strength.substr(0, strength.find('/')), std::to_string(base["energy"].get<std::int64_t>()));
        if (c.code == 130002) {
            // A stranger replays the won stage's bytes: answered, applied no more.
            EXPECT_EQ(replay(130002), "HTTP/1.1 200 OK");
            EXPECT_EQ(c.held(), held);
        }
    }
}

TEST_F(LostReplies, ANegativeNumberInAnyFieldIsRefusedBeforeTheRequestIsHandled) {
    enterLevelled("lost02", 200);
    std::int64_t stones = serverCount(1010);
    // The tutorial step alone would be taken; the extra field makes the body one to refuse.
    for (const json& body : {json{{"guide_id", 40}, {"extra", -1}}, json{{"guide_id", 40}, {"rows", {1, "-2"}}}}) {
        SCOPED_TRACE(body.dump());
        std::string reply =
            serverReply([&](netmgr::Callback cb) { gameRequest::post(std::move(cb), g_C2G_REQ_SET_GUIDE_ID, body); });
        EXPECT_EQ(json::parse(reply)["result"], 102);
    }
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010);
    ASSERT_TRUE(entry);
    std::string sold = serverReply([&](netmgr::Callback cb) {
        gameRequest::post(
            std::move(cb), g_C2G_REQ_SELL_BAG_ITEM,
            {{"flag", 1}, {"item_pos", entry->getItemBaseInfo().itemPos}, {"item_id", 1010}, {"item_num", -3}});
    });
    EXPECT_EQ(json::parse(sold)["result"], 102);
    EXPECT_EQ(serverCount(1010), stones);
    EXPECT_EQ(json::parse(serverReply([](netmgr::Callback cb) {
                  gameRequest::post(std::move(cb), g_C2G_REQ_SET_GUIDE_ID, {{"guide_id", 40}});
              }))["result"],
              0)
        << "the same request without it";
}

}  // namespace
