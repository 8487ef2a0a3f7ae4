// The login road and the character load when a reply is refused or lost: every road leaves the player a
// message and a way on. The server list's ranges, selection and state gates; a refused list asked again;
// a creation whose reply was lost; the session renewed after a 103 before and after a character exists;
// the hero list and the bag asked again; the first strength resume tried again; a stopped queue's dialog
// on the next scene; a run of background failures told once.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"
#include "game/base/player.h"
#include "game/mgr/bagManager.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Login/AccountUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "game/ui/UIReconnect.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "native/wire/transport.h"
#include "netlogin/retry.h"

namespace {

using nlohmann::json;

class FailureRoads : public NetLoginTest {
protected:
    // The base fixture is set up before the scheduler starts, and the scheduler stops before the
    // base is torn down, so scheduled work runs only while the fixture stands.
    void SetUp() override {
        NetLoginTest::SetUp();
        gmgr::startScheduler();
    }
    void TearDown() override {
        gmgr::stopScheduler();
        NetLoginTest::TearDown();
    }
    // The path of a request: the code of a game-server request, the operation of an account service's.
    static std::string pathOf(const FakeNet::Sent& s) {
        // The query is cut off first, because a '/' inside a query value would mislead the search
        // for the last one. Without a '?', find gives npos and substr keeps the whole URL;
        // "host/get_game_area?a=b/c" gives "get_game_area".
        std::string path = s.url.substr(0, s.url.find('?'));
        return path.substr(path.rfind('/') + 1);
    }
    // A start index leaves out requests already checked: paths(2) begins with the third one sent.
    std::vector<std::string> paths(std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < net.sent.size(); ++i) out.push_back(pathOf(net.sent[i]));
        return out;
    }
    // Parses the body as JSON and throws on anything else, so the key exchange, whose body is the
    // form text "user_id=77", is compared as raw text instead.
    json lastBody() const { return json::parse(lastSent().body); }
    // Gives 0 when no reconnect layer is up. Tests use 0 as "no dialog", so a kind remembered for
    // a later comparison must first be checked to differ from 0.
    int dialogKind() const {
        auto d = std::dynamic_pointer_cast<UIReconnectLayer>(smgr::getUILayerByLayerId(g_common_reconnect));
        return d ? d->getType() : 0;
    }
    std::string dialogTitle() const {
        auto d = smgr::getUILayerByLayerId(g_common_ui_dialog);
        return d ? testsupport::Harness::textOf(host::ui::seekWidgetByTag(d, commonDialog::kTitleTag).get()) : "<none>";
    }
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on with its next line.
    void tapIn(int layerId, int tag) {
        auto layer = smgr::getUILayerByLayerId(layerId);
        ASSERT_TRUE(layer) << layerId;
        auto w = host::ui::seekWidgetByTag(layer, tag);
        ASSERT_TRUE(w) << layerId << "/" << tag;
        ASSERT_TRUE(h.tap(w)) << layerId << "/" << tag;
    }
    // Builds a reply in which each server is an array of id, name, host, port and state, with ids
    // counting from 1. Two servers give S1 with port 9001 and S2 with port 9002; 0 gives an empty
    // list. All servers share the one state.
    static std::string serverList(int servers, int state = g_Server_State_New, const json& characters = json::array()) {
        json list = json::array();
        for (int i = 1; i <= servers; ++i) list.push_back({i, "S" + std::to_string(i), "127.0.0.1", 9000 + i, state});
        return json{{"result", 0}, {"server_list", list}, {"character_list", characters}}.dump();
    }
    // The server list screen of a logged-in player, with the list request sent and not yet answered.
    std::shared_ptr<ServerListLayer> openServerList() {
        netmgr::setIsSwitchAccount(true);
        smgr::openScreen(g_menu_ui_Server_List);
        step();
        return std::dynamic_pointer_cast<ServerListLayer>(smgr::getUILayerByLayerId(g_menu_ui_Server_List));
    }
    // Null when the screen or the widget is missing. scrollIn passes that null on, and titlesIn
    // then returns an empty list, so a missing screen shows up as a failed comparison and not as a
    // crash.
    host::ui::WidgetPtr serverListWidget(int tag) const {
        auto layer = smgr::getUILayerByLayerId(g_menu_ui_Server_List);
        return layer ? host::ui::seekWidgetByTag(layer, tag) : nullptr;
    }
    std::shared_ptr<host::ui::ScrollView> scrollIn(int tag) const {
        return std::dynamic_pointer_cast<host::ui::ScrollView>(serverListWidget(tag));
    }
    // The titles of the buttons in a scroll view of the selection panel, top row first.
    std::vector<std::string> titlesIn(int scrollTag, const std::string& name) const {
        std::vector<host::NodePtr> rows;
        if (auto scroll = scrollIn(scrollTag))
            for (auto& c : scroll->getInnerContainer()->getChildren())
                if (c->getName() == name) rows.push_back(c);
        // Child order need not be screen order, so the rows are sorted by position: the greater y
        // comes first, and at equal y the smaller x. For the two-column list this reads S10, S9,
        // S8 as left, right, left. Buttons of one row must have exactly the same y for this to
        // hold.
        std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) {
            if (a->getPosition().y != b->getPosition().y) return a->getPosition().y > b->getPosition().y;
            return a->getPosition().x < b->getPosition().x;
        });
        std::vector<std::string> out;
        out.reserve(rows.size());
        for (auto& r : rows) out.push_back(testsupport::Harness::textOf(r.get()));
        return out;
    }
    // The button of that name and title in a scroll view of the selection panel.
    host::ui::WidgetPtr rowIn(int scrollTag, const std::string& name, const std::string& title) const {
        // Both name and title must match, and the first such child is taken. The name keeps range
        // buttons and server buttons apart.
        if (auto scroll = scrollIn(scrollTag))
            for (auto& c : scroll->getInnerContainer()->getChildren())
                if (c->getName() == name && testsupport::Harness::textOf(c.get()) == title)
                    return std::dynamic_pointer_cast<host::ui::Widget>(c);
        return nullptr;
    }
    // The selected server's name on the change button.
    std::string selectedName() const {
        return testsupport::Harness::textOf(serverListWidget(ServerListLayer::kServerNameTag).get());
    }
    // A hidden or disabled button counts as taking no taps, and so does a missing one, so a false
    // result alone does not prove that the screen is open.
    bool enterTakesTaps() const {
        auto enter = serverListWidget(ServerListLayer::kEnterTag);
        return enter && enter->isVisible() && enter->isTouchEnabled();
    }
};

using Texts = std::vector<std::string>;

TEST_F(FailureRoads, TheServerListShowsRangesOfTenLatestFirstAndSelectsTheLastServer) {
    struct Case {
        int servers;
        Texts ranges, shown;
    };
    // The counts sit on the edges of a range of ten: 10 fills one range, 11 opens a second that
    // holds a single server and is labelled "11-11区", and 20 fills two without starting a third.
    const Case cases[] = {
        {1, {"1-1区"}, {"S1"}},
        {10, {"1-10区"}, {"S10", "S9", "S8", "S7", "S6", "S5", "S4", "S3", "S2", "S1"}},
        {11, {"11-11区", "1-10区"}, {"S11"}},
        {20, {"11-20区", "1-10区"}, {"S20", "S19", "S18", "S17", "S16", "S15", "S14", "S13", "S12", "S11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.servers);
        // Clears the log so that the path check sees only the list request of this round.
        net.sent.clear();
        openServerList();
        ASSERT_EQ(paths(), Texts{"get_game_area"});
        answer(serverList(c.servers));
        EXPECT_EQ(titlesIn(ServerListLayer::kLeftTag, "Server_List_Name"), c.ranges) << "no empty range";
        // Two columns, the latest server first; the list of the top range shows at first.
        EXPECT_EQ(titlesIn(ServerListLayer::kRightTag, "Server_Name"), c.shown);
        EXPECT_EQ(selectedName(), "S" + std::to_string(c.servers));
        EXPECT_EQ(netmgr::getSelectServerInfo().select_ServerId, c.servers);
        EXPECT_TRUE(enterTakesTaps());
        smgr::removeLayerByTag(g_menu_ui_Server_List);
    }

    // A range tapped lists its servers; a server tapped is selected and the panel closes.
    openServerList();
    answer(serverList(20));
    // S3 lies in the lower range, while the right list starts with S20 to S11. So the panel is
    // opened, then the range is tapped to refill the right list, and only then does a row titled
    // S3 exist.
    tapIn(g_menu_ui_Server_List, ServerListLayer::kChangeTag);
    EXPECT_TRUE(serverListWidget(ServerListLayer::kPanelTag)->isVisible());
    EXPECT_TRUE(h.tap(rowIn(ServerListLayer::kLeftTag, "Server_List_Name", "1-10区")));
    EXPECT_EQ(titlesIn(ServerListLayer::kRightTag, "Server_Name"),
              (Texts{"S10", "S9", "S8", "S7", "S6", "S5", "S4", "S3", "S2", "S1"}));
    EXPECT_TRUE(h.tap(rowIn(ServerListLayer::kRightTag, "Server_Name", "S3")));
    EXPECT_FALSE(serverListWidget(ServerListLayer::kPanelTag)->isVisible());
    EXPECT_EQ(netmgr::getSelectServerInfo().select_ServerId, 3);
    EXPECT_EQ(selectedName(), "S3");
}

TEST_F(FailureRoads, TheRememberedCharacterSelectsItsServerAndHeadsTheList) {
    // The entry begins with the server's id and then the character's id. A remembered "10007"
    // therefore leads to server 2, whereas an id found in no entry leaves the choice at the last
    // server, 3.
    json characters = json::array({json::array({2, "10007", "阿七", 1, 12})});
    struct Case {
        const char* what;
        std::optional<std::string> cookie;
        int selected;
    } cases[] = {{"the remembered character's server", "10007", 2},
                 {"a remembered character of no list: the last server", "99999", 3},
                 {"nothing remembered: the last server", std::nullopt, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cookie) tool::writeCookie("wdvirf", "SelectCID", *c.cookie);
        openServerList();
        answer(serverList(3, g_Server_State_New, characters));
        EXPECT_EQ(netmgr::getSelectServerInfo().select_ServerId, c.selected);
        // The heading for the player's own characters depends on the reply having a character, not
        // on the remembered id, so it is expected in all the cases, above the one range of three
        // servers.
        EXPECT_EQ(titlesIn(ServerListLayer::kLeftTag, "Server_List_Name"), (Texts{"我的角色", "1-3区"}));
        smgr::removeLayerByTag(g_menu_ui_Server_List);
    }
}

TEST_F(FailureRoads, TheServerStateGatesTheEntry) {
    struct Case {
        int state;
        const char* dialog;  // nullptr: the key exchange goes out
    } cases[] = {{g_Server_State_New, nullptr},
                 {g_Server_State_FULL, nullptr},
                 {0, nullptr},
                 {g_Server_State_Maintain, "系统维护中,请重新选区进行游戏"},
                 {g_Server_State_Close, "系统维护中,请重新选区进行游戏"},
                 {g_Server_State_UnOpen, "尚未开服，请耐心等待"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        openServerList();
        // A first server not yet open is announced when the list arrives.
        answer(serverList(1, c.state));
        // This title ends in "^_^" and the one shown on a tap of the enter button does not, so the
        // two announcements can be told apart.
        if (c.state == g_Server_State_UnOpen) {
            EXPECT_EQ(dialogTitle(), "尚未开服，请耐心等待^_^");
        }
        // Takes away the dialog shown on arrival; otherwise the title read after the tap could be
        // the old one.
        smgr::removeLayerByTag(g_common_ui_dialog);
        // The count is taken after the list request, so whatever lies beyond it was caused by the
        // tap. A gated state must show its dialog and send nothing.
        std::size_t before = net.sent.size();
        tapIn(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
        step();
        if (c.dialog) {
            EXPECT_EQ(dialogTitle(), c.dialog);
            EXPECT_EQ(net.sent.size(), before);
        } else {
            EXPECT_EQ(paths(before), Texts{"100000"});
            // The refusal ends the key exchange, so no request is left waiting when the next state
            // is tried and the login does not go on to the game login.
            answer(R"({"result":1})");
        }
        smgr::removeLayerByTag(g_common_ui_dialog);
        smgr::removeWaitingLayer();
        smgr::removeLayerByTag(g_menu_ui_Server_List);
    }
    // No server at all.
    openServerList();
    answer(serverList(0));
    EXPECT_EQ(dialogTitle(), "系统维护中");
}

// While the refusal stands, the enter button stays off, since there is no server to enter. Confirm
// is the way on: it closes the dialog and puts the spinner up at once, and the second list request
// is checked after a step. The new list then turns the button on.
TEST_F(FailureRoads, ARefusedServerListSaysWhyAndAsksAgainOnConfirm) {
    openServerList();
    answer(R"({"result":3})");
    EXPECT_FALSE(spinnerUp());
    EXPECT_EQ(dialogTitle(), "平台id错误");
    EXPECT_FALSE(enterTakesTaps());
    tapIn(g_common_ui_dialog, commonDialog::kConfirmTag);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dialog));
    EXPECT_TRUE(spinnerUp());
    step();
    ASSERT_EQ(paths(), (Texts{"get_game_area", "get_game_area"}));
    answer(serverList(2));
    EXPECT_FALSE(spinnerUp());
    EXPECT_TRUE(enterTakesTaps());
}

// Enters the selected server of a list without characters: key exchange and game login answered, the
// creation sent and not yet answered.
class EnterRoad : public FailureRoads {
protected:
    // Walks the road in its fixed order: server list, key exchange 100000, game login 100001,
    // creation 110001. Each reply is followed by a step so that the next request can go out. The
    // creation is left open for the test to accept or refuse, and "s1" is the session that it must
    // carry.
    void enterToCreation() {
        openServerList();
        answer(serverList(1));
        tapIn(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
        step();
        answer(R"({"result":0,"name":"key"})");
        step();
        answer(R"({"result":0,"session_key":"s1"})");
        step();
        // Comparing the whole list also proves that no other request slipped in between.
        ASSERT_EQ(paths(), (Texts{"get_game_area", "100000", "100001", "110001"}));
    }
};

TEST_F(EnterRoad, TheCreationCarriesTheIdsOfTheSession) {
    // The ids are set before the road starts, because the requests sent along it carry them.
    auto& user = netmgr::getCurUserInfo();
    user.gameUserID = 10001;
    user.login_session = "ls";
    enterToCreation();
    json body = lastBody();
    EXPECT_EQ(body["session"], "s1");
    EXPECT_EQ(body["user_id"], 10001);
    EXPECT_EQ(body["partner_id"], 1);
    EXPECT_TRUE(body["character_name"].get<std::string>().starts_with("新手"));
    EXPECT_FALSE(body.contains("character_id")) << "no character yet";
    // The id comes as decimal text and goes on as the integer it was read into.
    answer(R"({"result":0,"character_id":"7001"})");
    step();
    EXPECT_EQ(pathOf(lastSent()), "110002");
    EXPECT_EQ(lastBody()["character_id"], 7001);
}

// Code 120 means that the server already has the character, as when the reply to an earlier
// creation was lost. The client then asks for the server list again, takes the character id from
// the entry of the selected server and goes on to 110002 with it, with the spinner up and no error
// toast in between.
TEST_F(EnterRoad, ACreationRefusedAsAlreadyMadeEntersTheCharacterTheServerListNames) {
    netmgr::getCurUserInfo().gameUserID = 10001;
    enterToCreation();
    answer(R"({"result":120})");
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar)) << "no 用户已有角色 toast";
    EXPECT_TRUE(spinnerUp());
    step();
    ASSERT_EQ(pathOf(lastSent()), "get_game_area");
    // The entry names server 1, the one being entered, and character 7001; that id must reach the
    // next request and be stored as the remembered character.
    answer(serverList(1, g_Server_State_New, json::array({json::array({1, 7001, "阿七", 1, 1})})));
    step();
    ASSERT_EQ(pathOf(lastSent()), "110002");
    EXPECT_EQ(lastBody()["character_id"], 7001);
    EXPECT_EQ(tool::readCookie("wdvirf", "SelectCID"), "7001");
}

TEST_F(EnterRoad, ACreationRefusedWhenTheListStillNamesNoCharacterSaysSo) {
    enterToCreation();
    answer(R"({"result":120})");
    step();
    // The list still has no character, so the 120 cannot be resolved. The road ends with the
    // toast, and the enter button takes taps again so that the player can retry.
    answer(serverList(1));
    EXPECT_FALSE(spinnerUp());
    EXPECT_TRUE(toastShows("用户已有角色"));
    EXPECT_TRUE(enterTakesTaps());
}

// After a 103 the session is renewed first and the refused request is then sent again. The renewal
// is the reconnect 100002 if a character was entered in this login, and the game login 100001
// otherwise. Both carry a different session: the reconnect the expired game session "old", the
// login the login session "ls".
TEST_F(FailureRoads, A103RenewsTheSessionByReconnectOnlyOnceACharacterExists) {
    auto& user = netmgr::getCurUserInfo();
    struct Case {
        const char* what;
        std::int64_t character;  // 0: none
        bool loggedInAgain;      // a game login accepted since the character was entered
        const char* renewal;
        json body;
    } cases[] = {
        {"a character entered: the reconnect with the expired session and the character",
         7001,
         false,
         "100002",
         {{"session", "old"}, {"character_id", 7001}}},
        {"no character yet: the game login again with the login session",
         0,
         false,
         "100001",
         {{"session", "ls"}, {"user_id", 10001}}},
        {"a new game login has left the earlier character: the game login again",
         7001,
         true,
         "100001",
         {{"session", "ls"}, {"user_id", 10001}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        net.sent.clear();
        user.gameUserID = 10001;
        user.login_session = "ls";
        user.game_session = "old";
        user.character_ID = c.character;
        // The accepted login hands out the same session "old" and leaves character 7001 set, so
        // this case differs from the first in nothing but the login itself. A choice made on the
        // character id alone would wrongly send 100002.
        if (c.loggedInAgain) {
            ASSERT_TRUE(netmgr::processLoginInData(R"({"result":0,"session_key":"old"})"));
        }
        int calls = 0;
        bool accepted = false;
        netmgr::requestCreateCharacter("阿七", [&](const std::string& r) {
            ++calls;
            accepted = netmgr::processCreateCharacter(r);
        });
        step();
        answer(R"({"result":103})");
        // No step lies between the 103 and this check: the renewal goes out while the reply is
        // handled. The creation sent again is checked after a step.
        ASSERT_EQ(paths(), (Texts{"110001", c.renewal}));
        EXPECT_EQ(lastBody(), c.body);
        EXPECT_TRUE(spinnerUp());
        answer(R"({"result":0,"session_key":"new"})");
        EXPECT_FALSE(spinnerUp());
        EXPECT_EQ(user.game_session, "new");
        step();
        ASSERT_EQ(paths(), (Texts{"110001", c.renewal, "110001"}));
        EXPECT_EQ(lastBody()["session"], "new") << "the request sent again carries the new session";
        EXPECT_EQ(lastBody()["request_id"], json::parse(net.sent[0].body)["request_id"]) << "and its request id";
        answer(R"({"result":0,"character_id":7002})");
        EXPECT_TRUE(accepted);
        // The callback runs for the 103 and again for the final reply, so a caller must cope with
        // a refusal that is followed by a success.
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(user.character_ID, 7002);
        EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
    }
}

// The key exchange is what provides the key, so a 103 on it cannot be cured by a ciphered login or
// reconnect. The same plain request is sent once more, and a second 103 ends in a failed reconnect
// and not in a loop. This holds with and without a character id left over.
TEST_F(FailureRoads, A103OnTheKeyExchangeSendsTheKeyExchangeAgainOnceThenAFailedReconnect) {
    // With a character left by an earlier server or none: before the key nothing ciphered can go out.
    for (std::int64_t character : {7001, 0}) {
        SCOPED_TRACE(character);
        net.sent.clear();
        netmgr::getCurUserInfo().gameUserID = 77;
        netmgr::getCurUserInfo().character_ID = character;
        // Adds 1 for a reply that is accepted and 0 for a refused or lost one, so the total of 1
        // below means that just the final success counted.
        int accepted = 0;
        netmgr::requestGetSerectKey([&](const std::string& r) { accepted += netmgr::processSerectKeyData(r); });
        step();
        answer(R"({"result":103})");
        ASSERT_EQ(paths(), (Texts{"100000", "100000"}));
        EXPECT_FALSE(lastSent().encrypt);
        EXPECT_EQ(lastSent().body, "user_id=77");
        EXPECT_TRUE(spinnerUp());

        // Lost in transport: the retry does the key exchange again.
        answer(wire::transportFailure("refused"));
        ASSERT_EQ(dialogKind(), g_Reconnect_Normal);
        tapReconnectButton();
        ASSERT_EQ(paths(), (Texts{"100000", "100000", "100000"}));
        EXPECT_FALSE(lastSent().encrypt);
        answer(R"({"result":0,"name":"key"})");
        EXPECT_EQ(accepted, 1);
        // Ten further steps give a stray request time to appear; the count must stay at the three
        // already checked.
        step(10);
        EXPECT_EQ(net.sent.size(), 3u);

        // A second 103 on the key exchange sent again: a failed reconnect, with its way out.
        smgr::removeWaitingLayer();
        // Starts the second half with an empty log, so that two entries mean the request and its
        // single repeat.
        net.sent.clear();
        netmgr::requestGetSerectKey([](const std::string& r) { netmgr::processSerectKeyData(r); });
        step();
        answer(R"({"result":103})");
        answer(R"({"result":103})");
        step(10);
        EXPECT_EQ(paths(), (Texts{"100000", "100000"})) << "no second renewal";
        EXPECT_EQ(dialogKind(), g_Reconnect_Failed);
        // The flag is false while the queue is stopped. It turns true again once the dialog's
        // button has started the account switch.
        EXPECT_FALSE(eventmgr::GetReconnectFlag());
        // The dialog's button is the way out: the account switch back to the login scene.
        tapReconnectButton();
        EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
        EXPECT_TRUE(eventmgr::GetReconnectFlag());
        EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_login);
        // The switch leaves the loading layer up, and the next round must begin without it.
        smgr::removeLoadingLayer();
    }
}

// A lost session stops the queue, and the dialog is then the player's only way on, so it must
// outlive a scene change that removes its layer. It is put up again with the same kind until the
// account switch ends the state.
TEST_F(FailureRoads, AStoppedQueuesDialogShowsAgainOnTheNextScene) {
    for (int code : {104, 107, 110}) {
        SCOPED_TRACE(code);
        smgr::processErrorMsg(code);
        int kind = dialogKind();
        // A kind of 0 would make the comparison after the scene change pass with no dialog at all.
        ASSERT_NE(kind, 0);
        // The loading screen's scene change takes the layers of the leaving scene with it.
        smgr::setNextSceneId(g_scene_type_main);
        smgr::changeScene();
        step();
        EXPECT_EQ(dialogKind(), kind);
        EXPECT_FALSE(eventmgr::GetReconnectFlag());
        // The account switch must both close the dialog and forget it, which is why another scene
        // change follows and is checked as well.
        smgr::switchCount();
        EXPECT_EQ(dialogKind(), 0);
        smgr::changeScene();
        EXPECT_EQ(dialogKind(), 0) << "the account switch ends it";
    }
    // The first lost-session code names the dialog the next scene shows.
    smgr::processErrorMsg(110);
    smgr::processErrorMsg(104);
    smgr::setNextSceneId(g_scene_type_main);
    smgr::changeScene();
    // 110 came before 104, so the kind shown belongs to 110; the later code must not replace it.
    EXPECT_EQ(dialogKind(), g_Reconnect_Kicfoff);
}

// Each case loses one of the two lists in both ways, by transport and by a refusal, and lets the
// other arrive. A failed list is not asked again on its own; the next read that needs it sends the
// request, and later reads send no more.
TEST_F(FailureRoads, AFailedHeroListOrBagIsAskedAgainByItsNextReader) {
    struct Case {
        const char* code;
        std::function<void()> read;
    } cases[] = {
        {g_C2G_REQ_GET_FELLOW_LIST, [] { player::getFellowCount(); }},
        {g_C2G_REQ_GET_FELLOW_LIST, [] { player::getOwnedFellowIds(); }},
        {g_C2G_REQ_GET_BAG_INFO, [] { bagMgr::getBagByType(g_Bag_All); }},
    };
    for (const auto& c : cases) {
        for (const std::string& failure : {wire::transportFailure("refused"), std::string(R"({"result":999})")}) {
            SCOPED_TRACE(std::string(c.code) + " " + failure);
            net.sent.clear();
            netmgr::getCurUserInfo().character_ID = 7001;
            player::release();  // a character's load starts from an empty model
            // The base info starts the load: the bag is asked first and the hero list after the
            // bag's reply, even when that reply is a failure.
            player::processCharacterBaseInfo(json{{"result", 0}, {"data", {{"char_level", 1}}}}.dump());
            smgr::removeLoadingLayer();  // the main scene is not needed here
            step();
            ASSERT_EQ(paths(), (Texts{g_C2G_REQ_GET_BAG_INFO}));
            // The failure goes to the list under test and the other gets an empty success. The
            // codes are C strings, so one side is made a std::string to compare the text and not
            // the addresses.
            answer(std::string(c.code) == g_C2G_REQ_GET_BAG_INFO ? failure : R"({"result":0,"item_list":[]})");
            step();
            ASSERT_EQ(paths(), (Texts{g_C2G_REQ_GET_BAG_INFO, g_C2G_REQ_GET_FELLOW_LIST}));
            answer(std::string(c.code) == g_C2G_REQ_GET_FELLOW_LIST ? failure : R"({"result":0,"career_list":[]})");
            step();
            EXPECT_EQ(net.sent.size(), 2u) << "nothing is asked before a reader needs it";
            c.read();
            // The second read comes while the first read's request is still open and must not send
            // another one.
            c.read();
            step();
            EXPECT_EQ(paths(2), Texts{c.code}) << "asked once";
            answer(std::string(c.code) == g_C2G_REQ_GET_BAG_INFO ? R"({"result":0,"item_list":[]})"
                                                                 : R"({"result":0,"career_list":[]})");
            if (std::string(c.code) == g_C2G_REQ_GET_BAG_INFO) {
                EXPECT_TRUE(bagMgr::hasBag());
            }
            // An empty list that arrived counts as loaded. If emptiness were taken for "not
            // loaded", this read would send a fourth request.
            c.read();
            step();
            EXPECT_EQ(net.sent.size(), 3u) << "a list that arrived is not asked again";
        }
    }
}

// The main scene's first strength resume lost in transport or refused (a known or an unknown code).
class FirstResume : public FailureRoads, public ::testing::WithParamInterface<std::string> {};

// The top menu sends the resume as the first step of its chain and waits for a success. Two
// failures in a row are answered here, so a retry that worked only once would be caught.
TEST_P(FirstResume, IsSentAgainAndItsSuccessStartsTheChain) {
    const std::string& failure = GetParam();
    netmgr::getCurUserInfo().character_ID = 7001;
    smgr::openScreen(g_common_ui_topmenu);
    step();
    ASSERT_EQ(paths(), Texts{g_C2G_REQ_RESUME_STRENGTH});
    answer(failure);
    EXPECT_EQ(topMenu::chainStep(), 1) << "the chain waits for the resume";
    // Sixty steps give the retry time to come. The exact list shows that one and only one was
    // sent, as no second retry starts while the first is unanswered.
    h.step(60, 0.1f);
    ASSERT_EQ(paths(), (Texts{g_C2G_REQ_RESUME_STRENGTH, g_C2G_REQ_RESUME_STRENGTH}));
    answer(failure);
    h.step(60, 0.1f);
    ASSERT_EQ(net.sent.size(), 3u);
    // The success brings the server time, so the clock leaves 0, and the chain goes on to its next
    // request, the task info.
    answer(json{{"result", 0}, {"data", {{"time", 1.7e9}, {"sys_time", 1.7e9}, {"energy", 50}}}}.dump());
    EXPECT_GT(netmgr::getSystemTime(), 0);
    step();
    EXPECT_EQ(pathOf(lastSent()), g_C2G_REQ_GET_TASK_INFO) << "the chain has started";
}

INSTANTIATE_TEST_SUITE_P(LostOrRefused, FirstResume,
                         ::testing::Values(wire::transportFailure("refused"), std::string(R"({"result":102})"),
                                           std::string(R"({"result":998})")));

TEST_F(FailureRoads, ARunOfFailedBackgroundRequestsIsToldOnceAndASuccessClearsIt) {
    // Sends one background request, with a callback that ignores the reply, and answers it at
    // once, so each call adds exactly one success or one failure to the run.
    auto poll = [&](const std::string& reply) {
        requesHttp([](const std::string&) {}, netmgr::getHttpRequestUrl() + "250001", "post", "{}");
        step();
        answer(reply);
    };
    const std::string lost = wire::transportFailure("refused");
    poll(lost);
    poll(lost);
    // This success sets the count back: four failures have come by the next check, but only two in
    // a row. The dialog appears on the following one, the third of its run.
    poll(R"({"result":0})");
    poll(lost);
    poll(lost);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect)) << "a success ended the first run";
    poll(lost);
    EXPECT_EQ(dialogKind(), g_Reconnect_Normal);
    smgr::removeLayerByTag(g_common_reconnect);
    // The dialog was removed by hand and the run has not ended, so three more failures must stay
    // silent. Only a success allows the next notice.
    poll(lost);
    poll(lost);
    poll(lost);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect)) << "told once";

    // A success clears it: the next run is told again, and a success closes that dialog.
    poll(R"({"result":0})");
    for (int i = 0; i < eventmgr::kFailedRepliesBeforeNotice; ++i) poll(lost);
    EXPECT_EQ(dialogKind(), g_Reconnect_Normal);
    poll(R"({"result":0})");
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));

    // Its button tries the last request again.
    for (int i = 0; i < eventmgr::kFailedRepliesBeforeNotice; ++i) poll(lost);
    // The count is taken before the tap, so sent - 1 is the last poll; the button must send that
    // same URL again, at once and with the spinner up.
    std::size_t sent = net.sent.size();
    tapReconnectButton();
    ASSERT_EQ(net.sent.size(), sent + 1);
    EXPECT_EQ(lastSent().url, net.sent[sent - 1].url);
    EXPECT_TRUE(spinnerUp());
}

// These checks are made before anything is sent, so each case ends with a toast, no spinner and an
// empty log. "a_b01" fails on the underscore, "ab1" on its three characters, one below the
// minimum, and "pW" shows that the two passwords are compared with regard to case.
TEST_F(FailureRoads, TheAccountPanelsEmptyFieldAndMismatchToasts) {
    auto panel = std::make_shared<accountLayer>();
    scene()->addChild(panel, g_menu_ui_count, g_menu_ui_count);
    struct Case {
        std::function<void()> act;
        const char* toast;
    } cases[] = {
        {[&] { panel->doLogin("", "pw"); }, "账号还没填呐。o(╯□╰)o"},
        {[&] { panel->doLogin("ann01", ""); }, "密码都没填，还想登陆？ (╯﹏╰)b "},
        {[&] { panel->doLogin("a_b01", "pw"); }, "账号应使用英文字母或数字组合"},
        {[&] { panel->doRegister("", "pw", "pw"); }, "账号还没填呐。o(╯□╰)o"},
        {[&] { panel->doRegister("ann01", "", ""); }, "密码都没填，还想注册？ (╯﹏╰)b "},
        {[&] { panel->doRegister("ann01", "pw", ""); }, "确认一遍啊，万一注册完你就忘了。。(⊙_⊙) "},
        {[&] { panel->doRegister("ann01", "pw", "pW"); }, "两遍密码不一致。。智商啊。。"},
        {[&] { panel->doRegister("ab1", "pw", "pw"); }, "账号长度应该在4到15个字符之间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // Two cases expect the same text for an empty account, so a toast left by an earlier case
        // could make a later one pass.
        smgr::removeLayerByTag(g_common_ui_popbar);
        c.act();
        step();
        EXPECT_TRUE(toastShows(c.toast));
        EXPECT_FALSE(spinnerUp());
        EXPECT_TRUE(net.sent.empty());
    }
}

TEST_F(FailureRoads, AnOwnAccountOnTheGuestPlatformLogsInAsItselfNotAsTheGuest) {
    conf.partnerId = g_PartnerId_IOS;
    // Stored guest data is put in place first. If the login took its identity from there, the
    // request would carry guest_x and the guest mark.
    tool::writeCookie("nPartnerId_1002", "isGuest", 1);
    tool::writeCookie("nPartnerId_1002", "third_user_id", "guest_x");
    auto panel = std::make_shared<accountLayer>();
    scene()->addChild(panel, g_menu_ui_count, g_menu_ui_count);
    panel->doLogin("ann01", "pw");
    step();
    ASSERT_EQ(paths(), Texts{"login_account"});
    answer(R"({"result":0,"data":{"uid":100001,"session_key":"s1"}})");
    step();
    ASSERT_EQ(paths(), (Texts{"login_account", "login_game"}));
    // The '&' on both sides makes the match exact: an id such as 1000012 would not pass for
    // 100001.
    EXPECT_NE(lastSent().url.find("&third_uid=100001&"), std::string::npos) << lastSent().url;
    EXPECT_NE(lastSent().url.find("&session=s1&"), std::string::npos) << lastSent().url;
    EXPECT_TRUE(lastSent().url.ends_with("&guest=0")) << lastSent().url;
    // The mark must be cleared in the store too, or the next login would count as a guest's again.
    // It was written as a number and is read back as text.
    EXPECT_EQ(tool::readCookie("nPartnerId_1002", "isGuest"), "0");
}

// Codes of requests no feature built so far sends: each family's codes count up from its first.
TEST_F(FailureRoads, RequestCodesOfTheFeaturesStillToCome) {
    // The codes are listed in counting order, since a code's place in the list decides its
    // expected number: in the family of 150001, place 0 is 150001 and place 1 is 150002. A code
    // inserted in the middle shifts all those after it.
    struct Family {
        int first;
        std::vector<const char*> codes;
    } families[] = {
        {130001,
         {g_C2G_REQ_DUNGEON_INFO, g_C2G_REQ_DUNGEON_FIGHT_RESULT, g_C2G_REQ_DUNGEON_SWEEP, g_C2G_REQ_DUNGEON_GET_REWARD,
          g_C2G_REQ_DUNGEON_BUY_FIGHT_COUNT, g_C2G_REQ_SPECIAL_DUNGEON_INFO, g_C2G_REQ_SPECIAL_DUNGEON_RESULT}},
        {140002, {g_C2G_REQ_FINISH_MAIN_TASK, g_C2G_REQ_FINISH_DAILY_TASK}},
        {150001, {g_C2G_REQ_SUMMON_INFO, g_C2G_REQ_DO_SUMMON}},
        {160001, {g_C2G_REQ_CHAT_REFRASH, g_C2G_REQ_CHAT_HISTORY, g_C2G_REQ_CHAT_INFO, g_C2G_REQ_CHAT_START}},
        {170001,
         {g_C2G_REQ_ARENA_INFO, g_C2G_REQ_ARENA_ADJUST_TEAM, g_C2G_REQ_ARENA_REFRESH_ENEMY,
          g_C2G_REQ_ARENA_FIGHT_RESULT, g_C2G_REQ_ARENA_CLEAR_CD, g_C2G_REQ_ARENA_RANK, g_C2G_REQ_ARENA_FIGHT_HISTORY}},
        {180001, {g_C2G_REQ_NEW_MAIL_NOTICE, g_C2G_REQ_GET_MAIL_LAIST, g_C2G_REQ_READ_MAIL, g_C2G_REQ_GET_MAIL_ATTACH}},
        {190001,
         {g_C2G_REQ_GET_VIP_INFO, g_C2G_REQ_GET_RECHARGE_INFO, g_C2G_REQ_GET_RECHARGE_ORDER,
          g_C2G_REQ_GET_RECHARGE_RESULT}},
        {200001, {g_C2G_REQ_SHOP_INFO, g_C2G_REQ_SHOPPING, g_C2G_REQ_SHOP_REFRESH}},
        {220001,
         {g_C2G_REQ_CHECKIN_INFO, g_C2G_REQ_CHECKIN_GETREWARD, g_C2G_REQ_LOGINREWARD_INFO,
          g_C2G_REQ_LOGINREWARD_GETREWARD, g_C2G_REQ_VIPBOX_INFO, g_C2G_REQ_VIPBOX_BUY}},
        {230001, {g_C2G_REQ_EXCHANGE_INFO, g_C2G_REQ_EXCHANGE_CASH, g_C2G_REQ_EXCHANGE_POWER}},
        {260001,
         {g_C2G_REQ_DETENTION_INFO, g_C2G_REQ_DETENTION_ENEMY_INFO, g_C2G_REQ_DETENTION_FIGHT_RESULT,
          g_C2G_REQ_DETENTION_REWARD, g_C2G_REQ_DETENTION_CLEAR_TIMES}},
        {270002,
         {g_C2G_REQ_GET_FIRSTRECHARGE_REWARD, g_C2G_REQ_GET_ACTIVITY_AVAILABLE, g_C2G_REQ_GET_ACTIVITY_CHARGE_TOTLE,
          g_C2G_REQ_GET_ACTIVITY_CHARGE_SINGLE, g_C2G_REQ_GET_ACTIVITY_FRIEND_INFO,
          g_C2G_REQ_GET_ACTIVITY_FRIEND_GETCODE, g_C2G_REQ_GET_ACTIVITY_FRIEND_SENDCODE,
          g_C2G_REQ_GET_ACTIVITY_FRIEND_GETREWARD, g_C2G_REQ_GET_ACTIVITY_FRIEND_INVITEDLIST,
          g_C2G_REQ_GET_ACTIVITY_FUND_INFO, g_C2G_REQ_GET_ACTIVITY_BUY_FUND, g_C2G_REQ_GET_ACTIVITY_FUND_GETREWARD,
          g_C2G_REQ_GET_ACTIVITY_BONUS_INFO, g_C2G_REQ_GET_ACTIVITY_BONUS_REWARD}},
        {280001,
         {g_C2G_REQ_FIREND_LIST, g_C2G_REQ_FIREND_GET_AND_SEND, g_C2G_REQ_FIREND_SEND_TO_ALL, g_C2G_REQ_FIREND_GET_ALL,
          g_C2G_REQ_FIREND_ADD, g_C2G_REQ_FIREND_REJECT, g_C2G_REQ_FIREND_DELETE, g_C2G_REQ_FIREND_RECOMMEND_LIST,
          g_C2G_REQ_FIREND_INVITE, g_C2G_REQ_FIREND_SEARCH, g_C2G_REQ_FIREND_VIEW_INFO}},
        {290001, {g_C2G_REQ_GET_STAR_MARK_INFO, g_C2G_REQ_ADD_STAR_MARK_LEVEL}},
        {300001,
         {g_C2G_REQ_GET_DAILY_ARENA_RANK, g_C2G_REQ_GET_FIGHT_VALUE_RANK, g_C2G_REQ_GET_DUNGEON_STAR_RANK,
          g_C2G_REQ_GET_PLAYER_LEVEL_RANK, g_C2G_REQ_GET_FAMILY_CONTRIBUTE_RANK}},
        {310001,
         {g_C2G_REQ_GET_FAMILY_LIST, g_C2G_REQ_APPLY_FAMILY, g_C2G_REQ_CANCEL_APPLY_FAMILY, g_C2G_REQ_CREATE_FAMILY,
          g_C2G_REQ_GET_FAMILY_INFO, g_C2G_REQ_EXIT_FAMILY, g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE,
          g_C2G_REQ_GET_FAMILY_APPLIER_LIST, g_C2G_REQ_AGREE_OR_REFUSE_APPLIER, g_C2G_REQ_KICKOFF_FAMILY_MEMBER,
          g_C2G_REQ_RESET_FAMILY_NOTICE, g_C2G_REQ_RESET_FAMILY_ICON, g_C2G_REQ_RESET_FAMILY_NAME,
          g_C2G_REQ_FAMILY_CONTRIBUTE, g_C2G_REQ_SEARCH_FAMILY, g_C2G_REQ_GET_FAMILY_REWARD}},
    };
    for (const auto& f : families)
        for (std::size_t i = 0; i < f.codes.size(); ++i)
            EXPECT_EQ(f.codes[i], std::to_string(f.first + int(i))) << f.first << " + " << i;
    // Both sides are C strings here, so EXPECT_STREQ is needed to compare the text; EXPECT_EQ
    // would compare addresses.
    EXPECT_STREQ(g_C2G_REQ_MERGE_ITEM, "110005");
    EXPECT_STREQ(g_C2G_REQ_CHARACTER_LEVEL_UP, "120001");
}

}  // namespace
