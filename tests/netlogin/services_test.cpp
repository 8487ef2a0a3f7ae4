// Account and operations services: each query with its signature, each reply's effect on the session
// record, and each code's text.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using nlohmann::json;

// Covers both directions of the netmgr service calls: the exact URL that goes out, and what the
// process functions make of the text that comes back. Request tests queue a call, step the
// scheduler and compare the whole URL, which is repeatable because the base fixture fixes the
// addresses, the ids and the wall clock. Reply tests mostly pass JSON straight to a process
// function and then read the shared user record or the lists. That record lives through a whole
// test, so values set by one step are used by the next. A process function's result tests true on
// success and false on failure.
class Services : public NetLoginTest {};

TEST_F(Services, QueriesAndSignatures) {
    // A reference to the live record, so what the cases below write into it is what the request
    // builder reads.
    auto& user = netmgr::getCurUserInfo();
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string url;
    };
    const auto none = [](const std::string&) {};
    // Each URL is compared whole, so the order of the parameters counts as well. In p&w=#d a raw &
    // would split the query and a raw # would end it, hence %26, %3D and %23. Register and login
    // share one signature because they sign the same values. The game login's signature is 28
    // characters long, while the others in this table have 30.
    const Case cases[] = {
        {"register: values percent-encoded, signature over them as they are",
         [&] { netmgr::requestRegisterWithHttp("ann01", "p&w=#d", none); },
         "http://acc.test/add_account?uname=ann01&pwd=p%26w%3D%23d&partnerid=1&game_id=1"
         "&code=7cd6fbbcb7dc29e14d23972158bde6&time=1700000000"},
        {"own-account login", [&] { netmgr::requestLoginWithHttp("ann01", "p&w=#d", none); },
         "http://acc.test/login_account?uname=ann01&pwd=p%26w%3D%23d&partnerid=1&game_id=1"
         "&code=7cd6fbbcb7dc29e14d23972158bde6&time=1700000000"},
        {"game login: blank as +, slash as %2F, the 28-character slice",
         [&] {
             user.third_user_id = "100001";
             user.third_session = "a b/c";
             netmgr::requestLoginSeverInfoWithHttp(none);
         },
         "http://acc.test/login_game?sign=27e707058ce5d024521cf15a415b&time=1700000000&third_uid=100001"
         "&partnerid=1&session=a+b%2Fc&extra=&guest=0"},
        {"server list",
         [&] {
             user.gameUserID = 10001;
             netmgr::requestSeverListWithHttp(none);
         },
         "http://acc.test/get_game_area?sign=48608494fdfd39f81e8de12332874e&game_id=1&partner_id=1"
         "&time=1700000000&user_id=10001"},
        {"update check", [&] { netmgr::requestGetDownloadVersionInfo(none); },
         "http://ops.test/game_qx/get_resource_info?sign=85457bf949f1fed4936764da249e9f&resource_version=10001"
         "&time=1700000000&partner_id=1&game_version=1.0.3"},
        {"notices", [&] { netmgr::requestPostInfoWithHttp(none, false); },
         "http://ops.test/game_qx/get_broad_cast?sign=ebcdba963cdd657b56574009d5968e&game_id=1&partner_id=1"
         "&time=1700000000"},
    };
    gmgr::startScheduler();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list grows over the cases, so each one checks for exactly one more request than
        // before.
        size_t before = net.sent.size();
        c.send();
        step();
        ASSERT_EQ(net.sent.size(), before + 1);
        EXPECT_EQ(lastSent().url, c.url);
        EXPECT_EQ(lastSent().method, "get");
        // Settles the request so that the queue can send the next case's one. The callback ignores
        // the code.
        answer(R"({"result":1})");
    }
    gmgr::stopScheduler();
}

TEST_F(Services, GuestGameLoginAndBindingOfPartner1002) {
    conf.partnerId = g_PartnerId_IOS;
    gmgr::startScheduler();
    // Despite its name this callback passes the reply on, and that is what stores the guest's ids
    // in the cookies read below.
    const auto none = [](const std::string& r) { netmgr::processLoginSeverInfoHttpData(r); };
    // No cookies: the built-in guest id, and the guest flag written before the reply.
    netmgr::requestLoginSeverInfoWithHttp(none);
    step();
    EXPECT_EQ(lastSent().url,
              "http://acc.test/login_game?sign=7ec25c1765546d360c3b0c058f3f&time=1700000000"
              "&third_uid=wdvirf&partnerid=1002&session=&extra=&guest=1");
    EXPECT_EQ(tool::readCookie("nPartnerId_1002", "isGuest"), "1");
    answer(R"({"result":0,"session_key":"ls","user_id":10001,"third_uid":"guest_x","extra":"ex"})");
    // The id from the reply takes the place of the built-in one used for the first login.
    EXPECT_EQ(tool::readCookie("nPartnerId_1002", "third_user_id"), "guest_x");
    EXPECT_EQ(tool::readCookie("nPartnerId_1002", "gameUserID"), "10001");
    // The next login of the device names the stored guest.
    netmgr::requestLoginSeverInfoWithHttp(none);
    step();
    // The encoder escapes the underscore too, so the stored guest_x appears in the query as
    // guest%5Fx.
    EXPECT_NE(lastSent().url.find("&third_uid=guest%5Fx&"), std::string::npos) << lastSent().url;
    EXPECT_NE(lastSent().url.find("&guest=1"), std::string::npos);
    // A failed login leaves the stored guest in place; the binding below still sends it as
    // old_third_uid.
    answer(R"({"result":3})");

    // Binding: the new account's id and session, and the stored guest as the old id, with an empty body.
    auto& user = netmgr::getCurUserInfo();
    // The binding takes the new id and session from this record and the old id from the cookie, so
    // the two must differ here for the URL to tell them apart.
    user.third_user_id = "100002";
    user.third_session = "sess&x";
    netmgr::requestBindUserIdWithHttp(none);
    step();
    EXPECT_EQ(lastSent().url,
              "http://acc.test/ban_account?sign=511f32c97cb46bcfce6dea7f3c09&time=1700000000"
              "&third_uid=100002&session=sess%26x&partnerid=1002&old_third_uid=guest%5Fx");
    EXPECT_EQ(lastSent().body, "");
    gmgr::stopScheduler();
}

TEST_F(Services, RepliesFillTheSessionRecord) {
    auto& user = netmgr::getCurUserInfo();
    // The uid comes as a number and is kept as text. Register and login carry their fields inside
    // data, while the game login and the binding have them at the top level.
    EXPECT_TRUE(netmgr::processRegisterHttpData(R"({"result":0,"data":{"uid":100001,"session_key":"s1"}})"));
    EXPECT_EQ(user.third_user_id, "100001");
    EXPECT_EQ(user.third_session, "s1");
    EXPECT_TRUE(netmgr::processLoginHttpData(R"({"result":0,"data":{"uid":100001,"session_key":"s2"}})"));
    EXPECT_EQ(user.third_session, "s2");
    EXPECT_TRUE(netmgr::processLoginSeverInfoHttpData(
        R"({"result":0,"session_key":"ls","user_id":10001,"third_uid":100001,"extra":"e"})"));
    // The game login's session has a field of its own, next to third_session from the account
    // service.
    EXPECT_EQ(user.login_session, "ls");
    EXPECT_EQ(user.gameUserID, 10001);
    EXPECT_EQ(user.third_extra, "e");
    EXPECT_TRUE(
        netmgr::processBindUserIdData(R"({"result":0,"session_key":"ls2","user_id":10002,"third_uid":100003})"));
    EXPECT_EQ(user.login_session, "ls2");
    EXPECT_EQ(user.gameUserID, 10002);
    EXPECT_EQ(user.third_user_id, "100003");
    // A failed reply changes nothing.
    EXPECT_FALSE(netmgr::processLoginSeverInfoHttpData(R"({"result":3,"session_key":"bad","user_id":1})"));
    EXPECT_EQ(user.login_session, "ls2");
    // A result beyond int is no code, never one narrowed to 0.
    EXPECT_FALSE(netmgr::processLoginHttpData(R"({"result":4294967296,"data":{"uid":7,"session_key":"wide"}})"));
    EXPECT_EQ(user.third_session, "s2");
}

TEST_F(Services, CodeTexts) {
    using Parse = std::function<ReplyCheck(const std::string&)>;
    // The shared function type lets one table run all five parsers. Each has its own texts: code 3
    // reads differently for register, login, game login and server list.
    const Parse reg = netmgr::processRegisterHttpData, login = netmgr::processLoginHttpData,
                game = netmgr::processLoginSeverInfoHttpData, area = netmgr::processServerListHttpData,
                notices = netmgr::processPostInfoHttpData;
    // Codes without a text of their own fall back to a general one. Register's fallback is the
    // same for 5 and 9, while the other parsers add the number, as in 错误代码9.
    const struct {
        Parse parse;
        int code;
        const char* text;
    } cases[] = {
        {reg, 1, "程序内部参数错误"},
        {reg, 2, "程序内部签名错误"},
        {reg, 3, "账号密码格式错误"},
        {reg, 4, "账号已经存在"},
        {reg, 5, "注册出错，我也不知道是什么错误"},
        {reg, 9, "注册出错，我也不知道是什么错误"},
        {login, 3, "账号或密码为空"},
        {login, 4, "账号不存在"},
        {login, 5, "密码错误"},
        {login, 9, "登陆出错，我也不知道是什么错误, 错误代码9"},
        {game, 2, "校验码错误"},
        {game, 3, "登录失败，请重新登录"},
        {game, 4, "登陆校验出错，我也不知道是什么错误, 错误代码4"},
        {area, 3, "平台id错误"},
        {area, 7, "获取服务器列表出错，我也不知道是什么错误, 错误代码7"},
        {notices, 1, "参数错误"},
        {notices, 2, "校验码错误"},
        {notices, 5, "获取公告出错，我也不知道是什么错误, 错误代码5"},
        // Success without what success carries is an unreadable reply.
        {game, 0, "登陆校验出错，我也不知道是什么错误, 错误代码-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The reply holds nothing but the code, so the game row with 0 has no session to take and
        // is reported with code -1.
        auto check = c.parse(json{{"result", c.code}}.dump());
        EXPECT_FALSE(check);
        EXPECT_EQ(check.text, c.text);
    }
    // The account-service codes never reach the game server's table: 103 there would reconnect.
    EXPECT_FALSE(netmgr::processBindUserIdData(R"({"result":103})"));
    EXPECT_FALSE(spinnerUp());
    EXPECT_TRUE(net.sent.empty());
    EXPECT_TRUE(toastShows("绑定出错，我也不知道是什么错误, 错误代码103"));
    EXPECT_FALSE(netmgr::processBindUserIdData(R"({"result":3})"));
    EXPECT_TRUE(toastShows("绑定失败，游客账号不存在或已绑定"));
}

// Ids come as numbers or decimal text and are read once into integers; a row whose id is neither, or
// that is not five values, is skipped.
TEST_F(Services, ServerAndCharacterListsAndLookupsById) {
    // Two of the four server rows stay: ["bad"] is too short and "x" is no id. Of the two
    // character rows the second is dropped, because 10008.5 is not an integer.
    ASSERT_TRUE(netmgr::processServerListHttpData(
        R"({"result":0,"server_list":[[1,"一服","127.0.0.1",9100,1],["2","二服","127.0.0.1","9200",2],["bad"],)"
        R"(["x","三服","127.0.0.1",9300,1]],)"
        R"("character_list":[["2","10007","阿七",101,12],[1,"10008.5","阿八",101,3]]})"));
    EXPECT_EQ(netmgr::getServerCount(), 2);
    EXPECT_EQ(netmgr::getCharacterCount(), 1);
    EXPECT_EQ(netmgr::getServerInfoByIndex(2)->server_id, 2);
    // The port is kept as text whichever way it came, so the number 9100 reads back as "9100".
    EXPECT_EQ(netmgr::getServerInfoByIndex(1)->server_port, "9100");
    EXPECT_EQ(netmgr::getCharacterInfoByIndex(1)->character_id, 10007);
    // Indexes count from 1, so with two servers both 0 and 3 are out of range and give null.
    EXPECT_EQ(netmgr::getServerInfoByIndex(3), nullptr);
    EXPECT_EQ(netmgr::getServerInfoByIndex(0), nullptr);
    EXPECT_EQ(netmgr::getServerInfoByIndex(2)->server_name, "二服");
    // Compares pointers, not contents: both lookups must lead to the same stored entry.
    EXPECT_EQ(netmgr::getServerInfoByServerId(2), netmgr::getServerInfoByIndex(2));
    EXPECT_EQ(netmgr::getCharacterInfoByCID(10007), netmgr::getCharacterInfoByIndex(1));
    EXPECT_EQ(netmgr::getCharacterInfoByServerId(2)->character_name, "阿七");
    // The one character row for server 1 was the dropped one, so that server has no character.
    EXPECT_EQ(netmgr::getCharacterInfoByServerId(1), nullptr);

    netmgr::setSelectServerInfo(*netmgr::getServerInfoByIndex(2));
    EXPECT_EQ(netmgr::getHttpRequestUrl(), "http://127.0.0.1:9200/");
    // A failed reply keeps both lists.
    EXPECT_FALSE(netmgr::processServerListHttpData(R"({"result":2})"));
    EXPECT_EQ(netmgr::getServerCount(), 2);
    // An empty list in a successful reply does replace the old one, unlike the failed reply above.
    ASSERT_TRUE(netmgr::processServerListHttpData(R"({"result":0,"server_list":[],"character_list":[]})"));
    EXPECT_EQ(netmgr::getServerCount(), 0);
}

TEST_F(Services, NoticesAreFetchedOncePerProcess) {
    gmgr::startScheduler();
    int calls = 0;
    // Called without the second argument, the request raises the spinner, and the answer takes it
    // down.
    netmgr::requestPostInfoWithHttp([&](const std::string& r) { ++calls, netmgr::processPostInfoHttpData(r); });
    EXPECT_TRUE(spinnerUp());
    step();
    answer(R"({"result":0,"broad_list":[["标题","第一条"],["第二条"]]})");
    EXPECT_FALSE(spinnerUp());
    // The rows are joined into one flat list in their order, and a row may hold one text or two.
    EXPECT_EQ(netmgr::getPostList(), (std::vector<std::string>{"标题", "第一条", "第二条"}));
    size_t sent = net.sent.size();
    // With the list already there and false passed, nothing is sent and this callback does not run
    // either. A caller must read getPostList rather than wait for a reply.
    netmgr::requestPostInfoWithHttp([&](const std::string&) { ++calls; }, false);
    step(3);
    EXPECT_EQ(net.sent.size(), sent);
    EXPECT_EQ(calls, 1);
    // Passing true asks the service again even though the list is there.
    netmgr::requestPostInfoWithHttp([&](const std::string&) { ++calls; }, true);
    step();
    EXPECT_EQ(net.sent.size(), sent + 1);
    gmgr::stopScheduler();
}

TEST_F(Services, BadAddressesAreAnErrorOnTheScreenNotARequest) {
    const auto none = [](const std::string&) {};
    struct Case {
        const char* what;
        std::function<void()> setup, send;
        const char* toast;
    } cases[] = {
        {"account service without a port number", [] { conf.address = "http://acc.test:99999/"; },
         [&] { netmgr::requestLoginWithHttp("ann01", "pw", none); }, "账号服务地址有误，请检查设置"},
        {"account service of another scheme", [] { conf.address = "file:///etc/"; },
         [&] { netmgr::requestSeverListWithHttp(none); }, "账号服务地址有误，请检查设置"},
        {"operations service without a host", [] { conf.updateAddress = "http://:80/"; },
         [&] { netmgr::requestPostInfoWithHttp(none, true); }, "运营服务地址有误，请检查设置"},
        {"game server with a path in its address",
         [] {
             netmgr::getSelectServerInfo().select_ServerIp = "10.0.0.1/x?";
             netmgr::getSelectServerInfo().select_ServerPort = "80";
         },
         [&] { netmgr::requestGetSerectKey(none); }, "服务器地址有误，请检查设置"},
        {"game server with port 0",
         [] {
             // Sets a good address again, since the row before left its bad one in the shared
             // record, so that the port alone is at fault.
             netmgr::getSelectServerInfo().select_ServerIp = "10.0.0.1";
             netmgr::getSelectServerInfo().select_ServerPort = "0";
         },
         [&] { netmgr::requestLoginInGame(none); }, "服务器地址有误，请检查设置"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands for a player already waiting. No reply will come for a refused call, so the
        // refusal itself has to take the spinner down.
        smgr::openScreen(g_common_waiting);
        c.setup();
        c.send();
        // The scheduler is not running in this test, so an unsent request would still sit in the
        // queue; an empty queue shows that none was made.
        EXPECT_EQ(eventmgr::queueSize(), 0u);
        EXPECT_FALSE(spinnerUp());
        EXPECT_TRUE(toastShows(c.toast));
    }
}

}  // namespace
