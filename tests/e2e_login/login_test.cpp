// The login road of the client over loopback HTTP against the stand-in services: own account, game
// login, server list, key exchange, game login at the game server, character creation; an expired
// session with a lost reconnect in the middle; a 103 on the key exchange; a refused signature; the
// accounts kept over a restart.
#include <gtest/gtest.h>

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/start.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/UIReconnect.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/ui/Widget.h"
#include "native/CNetDataManager.h"
#include "native/net_support.h"
#include "netlogin/retry.h"
#include "support/ClientE2E.h"

namespace {

class LoginRoad : public ClientE2E {};

TEST_F(LoginRoad, RegisterEnterCreateThenTheAccountSurvivesARestart) {
    using namespace netmgr;
    const std::string account = "ann01", password = "p&w=#1 x";  // characters that would break a raw query
    ASSERT_TRUE(processRegisterHttpData(
        await([&](Callback cb) { requestRegisterWithHttp(account, password, std::move(cb)); })));
    EXPECT_EQ(processRegisterHttpData(await([&](Callback cb) {
                  requestRegisterWithHttp(account, "other", std::move(cb));
              })).text,
              "账号已经存在");
    EXPECT_EQ(
        processLoginHttpData(await([&](Callback cb) { requestLoginWithHttp(account, "wrong", std::move(cb)); })).text,
        "密码错误");
    logInAndEnter(account, password);
    EXPECT_EQ(getCharacterCount(), 0);
    std::string name = makeDefaultName(1700000000);
    ASSERT_TRUE(processCreateCharacter(await([&](Callback cb) { requestCreateCharacter(name, std::move(cb)); })));
    auto character = getCurUserInfo().character_ID;
    auto gameUser = getCurUserInfo().gameUserID;
    ASSERT_NE(character, 0);

    // The game server's requests run under the new session.
    ASSERT_TRUE(processResumeStrengthData(await(requestResumeStrength)));
    EXPECT_GT(getSystemTime(), 0);

    // A signature made with another key is refused with the service's own code.
    std::string key = conf.serverListKey;
    conf.serverListKey = "00000000000000000000000000000000";
    EXPECT_EQ(processServerListHttpData(await(requestSeverListWithHttp)).text, "校验码错误");
    conf.serverListKey = key;
    // Faults of the account service by its own fault code (get_game_area).
    control("fault", {{"code", 900005}, {"result", 3}, {"times", 1}});
    EXPECT_EQ(processServerListHttpData(await(requestSeverListWithHttp)).text, "平台id错误");
    EXPECT_TRUE(processServerListHttpData(await(requestSeverListWithHttp)));

    // A new run of the stand-in on the same data directory knows the account and its character.
    startServices();
    reset();
    logInAndEnter(account, password);
    EXPECT_EQ(getCurUserInfo().gameUserID, gameUser);
    ASSERT_EQ(getCharacterCount(), 1);
    EXPECT_EQ(getCharacterInfoByServerId(1)->character_name, name);
    EXPECT_NE(getCharacterInfoByCID(character), nullptr);
}

TEST_F(LoginRoad, ExpiredSessionLostReconnectRetrySuccess) {
    using namespace netmgr;
    ASSERT_TRUE(
        processRegisterHttpData(await([](Callback cb) { requestRegisterWithHttp("bob02", "pw", std::move(cb)); })));
    logInAndEnter("bob02", "pw");
    ASSERT_TRUE(processCreateCharacter(await([](Callback cb) { requestCreateCharacter("阿布", std::move(cb)); })));
    std::string expired = getCurUserInfo().game_session;

    // The next request meets an expired session, and the reconnect's reply is lost.
    control("fault", {{"code", 130008}, {"result", 103}, {"times", 1}});
    control("fault", {{"code", 100002}, {"drop", true}, {"times", 1}});
    int calls = 0;
    std::vector<std::string> replies;
    smgr::openScreen(g_common_waiting);
    requestResumeStrength([&](const std::string& r) {
        replies.push_back(r);
        processResumeStrengthData(r);
        ++calls;
    });
    ASSERT_TRUE(runUntil([&] { return has(g_common_reconnect); }));
    auto dialog = std::dynamic_pointer_cast<UIReconnectLayer>(smgr::getUILayerByLayerId(g_common_reconnect));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getType(), g_Reconnect_Normal) << "a lost reconnect is not a failed one";
    EXPECT_EQ(calls, 1) << "the 103";

    tapReconnectButton();
    ASSERT_TRUE(runUntil([&] { return calls == 2; }));
    EXPECT_NE(getCurUserInfo().game_session, expired);
    EXPECT_EQ(decodeReply(replies.back())["result"], 0) << replies.back();
    auto sent = nettest::parse(nettest::roundTrip(standin.url("game") + "_control/last?code=130008", "get", "", false));
    EXPECT_EQ(nettest::parse(sent["plain"].get<std::string>())["session"], getCurUserInfo().game_session);
    for (int i = 0; i < 30; ++i) host::Director::getInstance().mainLoop(kDt);
    EXPECT_EQ(calls, 2) << "the callback of the request sent again runs once";
    EXPECT_FALSE(has(g_common_reconnect));
}

// The game server answers the key exchange with 103: with no key yet nothing ciphered can go out, so
// the key exchange is sent again, and the game login that follows goes out ciphered under its key.
TEST_F(LoginRoad, A103OnTheKeyExchangeIsFollowedByTheKeyExchangeAgain) {
    using namespace netmgr;
    ASSERT_TRUE(
        processRegisterHttpData(await([](Callback cb) { requestRegisterWithHttp("bob03", "pw", std::move(cb)); })));
    ASSERT_TRUE(processLoginHttpData(await([](Callback cb) { requestLoginWithHttp("bob03", "pw", std::move(cb)); })));
    ASSERT_TRUE(processLoginSeverInfoHttpData(await(requestLoginSeverInfoWithHttp)));
    ASSERT_TRUE(processServerListHttpData(await(requestSeverListWithHttp)));
    setSelectServerInfo(*getServerInfoByIndex(1));

    control("fault", {{"code", 100000}, {"result", 103}, {"times", 1}});
    smgr::openScreen(g_common_waiting);
    std::vector<bool> keyReplies;
    requestGetSerectKey([&](const std::string& r) { keyReplies.push_back(processSerectKeyData(r)); });
    ASSERT_TRUE(runUntil([&] { return !keyReplies.empty() && keyReplies.back(); }, 60 * 5));
    EXPECT_EQ(keyReplies, (std::vector<bool>{false, true}));
    EXPECT_TRUE(CNetDataManager::getInstance().HasEncrptyKey());
    EXPECT_FALSE(has(g_common_reconnect));
    EXPECT_TRUE(processLoginInData(await(requestLoginInGame)));
    EXPECT_FALSE(getCurUserInfo().game_session.empty());
}

}  // namespace
