// The net manager over real loopback HTTP against the stand-in services.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "native/wire/base64.h"
#include "native/wire/transport.h"
#include "net_support.h"

using namespace nettest;
using nlohmann::json;

namespace {

class NetTest : public ::testing::Test {
protected:
    // The order matters: the manager is reset before it sends anything, hello.txt exists before
    // the service that offers it starts, and the user comes last because creating one needs the
    // running service.
    void SetUp() override {
        CNetDataManager::getInstance().reset();
        host::FileUtils::getInstance().setWritablePath(dir.path() + "/writable");
        writeFile(dir / "files/hello.txt", "hello from the stand-in");
        startStandin(standin, dir, {"--files", dir / "files"});
        game = standin.url("game");
        files = standin.url("files");
        user = newGameUser(standin);
    }
    // The net manager and FileUtils are singletons that outlive the fixture, so both are put back
    // for the next test.
    void TearDown() override {
        CNetDataManager::getInstance().reset();
        host::FileUtils::getInstance().reset();
    }

    // Travels through the same net manager as the requests under test, but with the cipher flag
    // off, so it works with any key set, or none.
    json control(const std::string& path, const json& body) {
        return parse(roundTrip(game + "_control/" + path, "post", body.dump(), false));
    }
    // Fetches what the server noted of the latest request with this code: the body as it arrived
    // ("wire"), the deciphered text ("plain") and the user id header.
    json last(int code) {
        return parse(roundTrip(game + "_control/last?code=" + std::to_string(code), "get", "", false));
    }
    json stats() { return parse(roundTrip(game + "_control/stats", "get", "", false)); }

    // Gives the reason held in a failure reply, such as "timeout" or "status 400", and an empty
    // string for an ordinary reply. Comparing with "" therefore checks that the reply is not in
    // the failure form.
    static std::string transport(const std::string& reply) {
        auto j = parse(reply);
        return wire::isTransportFailure(reply) ? j["transport"].get<std::string>() : "";
    }

    // Declared before the launcher because members are destroyed in reverse order: the launcher
    // goes first, and the directory its service works in is removed after it.
    TempDir dir;
    standin::Launcher standin;
    std::string game, files;
    GameUser user;
};

TEST_F(NetTest, KeyExchangeBodyIsExactlyTheUnciphered_user_id_Form) {
    auto& net = CNetDataManager::getInstance();
    net.SetEncrptyKey("stale key", "5");  // even with a key set, the flag off sends the body as it is
    auto reply = parse(roundTrip(game + "100000", "post", "user_id=" + user.userId, false));
    EXPECT_EQ(reply["result"], 0);
    EXPECT_EQ(reply["name"].get<std::string>().size(), 32u);
    auto seen = last(100000);
    EXPECT_EQ(seen["wire"], "user_id=" + user.userId);
    // The key set above belongs to user "5", yet no user id header goes out: the header belongs to
    // ciphered requests.
    EXPECT_EQ(seen["userHeader"], "");
}

TEST_F(NetTest, CipheredRoundTripCarriesOnlyCipherTextOnTheWire) {
    std::string session = openSession(game, user);
    ASSERT_EQ(session.size(), 32u);
    std::string body = json{{"session", session}, {"character_id", ""}}.dump();
    auto reply = parse(roundTrip(game + "130008", "post", body, true));
    ASSERT_EQ(reply["result"], 0) << reply;
    EXPECT_TRUE(reply["data"]["sys_time"].is_number_integer());
    EXPECT_TRUE(reply["data"]["energy"].is_number_integer());

    auto seen = last(130008);
    // The server deciphers exactly the text that was sent, while the checks below show that the
    // wire held base64 without the word "session".
    EXPECT_EQ(seen["plain"], body);
    EXPECT_EQ(seen["userHeader"], user.userId);
    std::string wireBody = seen["wire"];
    EXPECT_EQ(wireBody.find("session"), std::string::npos);
    EXPECT_TRUE(wire::base64Decode(wireBody).has_value());
}

TEST_F(NetTest, WrongKeyGetsTheFailureFormNeverAGarbledSuccess) {
    openSession(game, user);
    auto& net = CNetDataManager::getInstance();
    // The user id stays right, so the server finds the user but cannot decipher the body. It
    // answers 400, which the caller sees as a transport failure, and counts one cipher failure.
    net.SetEncrptyKey("not the key the server named", user.userId);
    std::string reply = roundTrip(game + "130008", "post", R"({"session":"x","character_id":""})", true);
    EXPECT_EQ(transport(reply), "status 400");
    EXPECT_EQ(stats()["cipherFailures"], 1);
}

TEST_F(NetTest, CipherFlagWithoutKeySendsNothingButAnEmptyBody) {
    auto& net = CNetDataManager::getInstance();
    net.ClearEncrptyKey();
    int calls = 0;
    std::string reply;
    net.CreatReqHttpForScript([&](const std::string& r) { reply = r, ++calls; }, game + "130008", "post", "{}", true);
    EXPECT_EQ(calls, 0);  // never called from inside the request call
    pumpUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transport(reply), "cipher");
    // The server has no count for this code, so the request was stopped on the client side and did
    // not merely fail on arrival.
    EXPECT_FALSE(stats()["requests"].contains("130008"));
    // An empty body may go out before the first key exchange; the game server refuses it.
    EXPECT_EQ(transport(roundTrip(game + "123456", "post", "", true)), "status 400");
    EXPECT_EQ(last(123456)["wire"], "");
}

TEST_F(NetTest, AGameUserIdThatWouldBreakTheHeaderSendsNothing) {
    auto& net = CNetDataManager::getInstance();
    auto key = parse(roundTrip(game + "100000", "post", "user_id=" + user.userId, false));
    // A carriage return and line feed end an HTTP header line, so this id would add a second
    // header to the request. It is refused with the same "cipher" reason as a missing key.
    net.SetEncrptyKey(key.value("name", ""), user.userId + "\r\nX-Injected: 1");
    EXPECT_EQ(transport(roundTrip(game + "130008", "post", R"({"session":"x"})", true)), "cipher");
    EXPECT_FALSE(stats()["requests"].contains("130008"));
}

TEST_F(NetTest, GetIsNeverCipheredEvenWithTheFlagOn) {
    openSession(game, user);
    // A key is set and the flag is on, yet the plain file text comes back unchanged, so the reply
    // was not deciphered either.
    EXPECT_EQ(roundTrip(files + "hello.txt", "get", "", true), "hello from the stand-in");
}

TEST_F(NetTest, OneRequestInFlightAndEachCallbackExactlyOnce) {
    std::string session = openSession(game, user);
    auto& net = CNetDataManager::getInstance();
    std::string body = json{{"session", session}, {"character_id", ""}}.dump();
    int sent = 0, calls = 0;
    std::vector<bool> flagInCallback;
    // A lambda cannot name itself, so it receives itself as an argument. The callback keeps its
    // own copy, since it runs after the call that created it has returned.
    auto send = [&](auto& self) -> void {
        ++sent;
        net.SetSendNetEvent(true);
        net.CreatReqHttpForScript(
            [&, self](const std::string& r) {
                ++calls;
                // Noted before the next send sets the flag again, so a false here shows that the
                // manager clears it before it runs the callback.
                flagInCallback.push_back(net.GetSendNetEvent());
                EXPECT_EQ(parse(r)["result"], 0);
                // The next request leaves from inside the callback, as the reconnect does.
                if (sent < 5) self(self);
            },
            game + "250001", "post", body, true);
    };
    // Starts a chain of five: this call sends the first request, and the callbacks send the other
    // four.
    send(send);
    EXPECT_TRUE(net.GetSendNetEvent());
    ASSERT_TRUE(pumpUntil([&] { return calls == 5; }));
    // Pumping on after the fifth reply gives a duplicate callback the chance to show itself.
    for (int i = 0; i < 20; ++i) net.pumpWait(1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(flagInCallback, std::vector<bool>(5, false));
    EXPECT_FALSE(net.GetSendNetEvent());
    EXPECT_EQ(net.pendingCount(), 0u);
    auto s = stats();
    EXPECT_EQ(s["requests"]["250001"], 5);
    EXPECT_EQ(s["maxConcurrent"], 1);
}

TEST_F(NetTest, TransportFailuresReachTheCallbackOnceInTheFailureForm) {
    // A port that refuses: bound, then closed.
    int fd = -1, port = bindLoopback(fd, false);
    ::close(fd);
    // The helper returns -1 when it cannot bind, and a URL built from that would not test a
    // refused connection.
    ASSERT_GT(port, 0);
    std::string refused = "http://127.0.0.1:" + std::to_string(port) + "/130008";

    // The login happens before the short timeout below is set, so only the later requests are held
    // to it.
    std::string session = openSession(game, user);
    std::string body = json{{"session", session}, {"character_id", ""}}.dump();
    auto& net = CNetDataManager::getInstance();
    NetOptions quick;
    quick.totalTimeoutMs = 300;
    net.setOptions(quick);
    // The delay of 20000 ms is far above the total limit of 300 ms, so the client gives up first
    // and reports "timeout".
    control("fault", {{"code", 130008}, {"delayMs", 20000}, {"times", 1}});
    control("fault", {{"code", 110006}, {"drop", true}});
    // A reply that is not JSON is no transport failure: its text reaches the callback as it is,
    // even though the request was ciphered.
    control("fault", {{"code", 240002}, {"nonJson", true}});

    struct Case {
        std::string url, method;
        bool cipher;
        std::string reason;  // "" when the reply text itself is expected
        std::string text;
    } cases[] = {
        {refused, "post", true, "refused", ""},
        {game + "130008", "post", true, "timeout", ""},
        {game + "110006", "post", true, "io", ""},
        {files + "missing.txt", "get", false, "status 404", ""},
        {"file:///etc/passwd", "get", false, "url", ""},
        {"ftp://127.0.0.1/x", "post", true, "url", ""},
        {game + "240002", "post", true, "", "<html>stand-in fault: not JSON</html>"},
    };
    for (const auto& c : cases) {
        // The helper also fails the test when a callback runs more than once, which covers the
        // "once" for each case here.
        std::string reply = roundTrip(c.url, c.method, body, c.cipher);
        if (c.reason.empty())
            EXPECT_EQ(reply, c.text) << c.url;
        else
            EXPECT_EQ(transport(reply), c.reason) << c.url << " " << reply;
    }
    EXPECT_EQ(net.pendingCount(), 0u);
}

TEST_F(NetTest, ReplyAboveTheSizeCapFails) {
    auto& net = CNetDataManager::getInstance();
    NetOptions small;
    small.maxReplyBytes = 8;
    net.setOptions(small);
    // The file text is 23 characters long and the cap is 8 bytes. The caller gets the failure
    // form, not the first 8 bytes.
    EXPECT_EQ(transport(roundTrip(files + "hello.txt", "get", "", false)), "oversize");
}

TEST_F(NetTest, ServerCode103InjectedAtRunTimeThenNormalReplies) {
    std::string session = openSession(game, user);
    std::string body = json{{"session", session}, {"character_id", ""}}.dump();
    EXPECT_EQ(control("fault", {{"code", 130008}, {"result", 103}, {"times", 1}})["ok"], true);
    // The fault was set for one time, so this request uses it up and the next gets the normal
    // answer.
    EXPECT_EQ(roundTrip(game + "130008", "post", body, true), R"({"result":103})");
    EXPECT_EQ(parse(roundTrip(game + "130008", "post", body, true))["result"], 0);
}

// One POST over a plain socket: the status code and the body (curl's failure form hides a 400's body).
std::pair<int, std::string> rawPost(const std::string& endpoint, const std::string& path, const std::string& body) {
    // The endpoint has the form host:port, and only the part after the colon is used, as the
    // helper connects to loopback anyway.
    int fd = connectLoopback(std::stoi(endpoint.substr(endpoint.find(':') + 1)));
    if (fd < 0) return {-1, ""};
    std::string request = "POST " + path +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/json\r\n"
                          "Content-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    // One write may take only part of the request, so the loop goes on from where the last one
    // stopped.
    for (size_t at = 0; at < request.size();) {
        ssize_t n = ::write(fd, request.data() + at, request.size() - at);
        if (n <= 0) break;
        at += size_t(n);
    }
    std::string reply;
    char buf[4096];
    // Reading runs until the server closes the connection, which the "Connection: close" header
    // asks for; without it the loop could wait on a connection kept open.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) reply.append(buf, size_t(n));
    ::close(fd);
    // "HTTP/1.1 " takes nine characters, so the status digits start at offset 9: "HTTP/1.1 400
    // ..." gives 400. A reply too short to hold them gives -1.
    int status = reply.size() > 12 ? std::atoi(reply.c_str() + 9) : -1;
    auto end = reply.find("\r\n\r\n");
    // The blank line that ends the headers takes four bytes, and the body starts after it; without
    // that line the body is returned empty.
    return {status, end == std::string::npos ? "" : reply.substr(end + 4)};
}

TEST_F(NetTest, TheFaultControlChecksEveryFieldAndNamesTheOneThatDoesNotFit) {
    struct Case {
        const char* path;
        std::string body;
        const char* field;  // named in the error
    } cases[] = {
        {"/_control/fault", R"({"code":130008,"drop":1})", "drop"},
        {"/_control/fault", R"({"code":130008,"nonJson":"yes"})", "nonJson"},
        {"/_control/fault", R"({"code":130008,"times":1e35})", "times"},
        {"/_control/fault", R"({"code":130008,"times":0})", "times"},
        {"/_control/fault", R"({"code":130008,"delayMs":1e300})", "delayMs"},
        {"/_control/fault", R"({"code":130008,"delayMs":-5})", "delayMs"},
        {"/_control/fault", R"({"code":130008,"result":2147483648})", "result"},
        {"/_control/fault", R"({"code":130008,"result":1.5})", "result"},
        {"/_control/fault", R"({"code":"130008"})", "code"},
        {"/_control/fault", R"({"result":103})", "code"},
        {"/_control/fault", R"({"code":130008,"dorp":true})", "dorp"},
        {"/_control/fault", R"([130008])", "object"},
        {"/_control/fault", "not json", "object"},
        {"/_control/clear", R"({"code":"all"})", "code"},
    };
    // The cases cover wrong types, values out of range, a missing code, a misspelt field and
    // bodies that are no object. 2147483648, for example, is one more than a signed 32-bit integer
    // can hold.
    for (const auto& c : cases) {
        auto [status, body] = rawPost(standin.endpoint("game"), c.path, c.body);
        EXPECT_EQ(status, 400) << c.body;
        auto j = parse(body);
        // The default of true makes a reply without an "ok" field fail the check.
        EXPECT_EQ(j.value("ok", true), false) << c.body;
        EXPECT_NE(j.value("error", "").find(c.field), std::string::npos) << c.body << " -> " << body;
    }
    // Nothing was set by the refused ones; a sound one is taken.
    std::string session = openSession(game, user);
    std::string body = json{{"session", session}, {"character_id", ""}}.dump();
    EXPECT_EQ(parse(roundTrip(game + "130008", "post", body, true))["result"], 0);
    EXPECT_EQ(
        rawPost(standin.endpoint("game"), "/_control/fault", R"({"code":130008,"result":103,"times":1,"drop":false})")
            .first,
        200);
    // The accepted fault shows its effect here, on a request that succeeded just before it was
    // set.
    EXPECT_EQ(parse(roundTrip(game + "130008", "post", body, true))["result"], 103);
}

TEST_F(NetTest, WithoutItsFlagTheStandinServesNoControlEndpoint) {
    standin::Launcher plain;
    // Started directly because the startStandin helper passes --control each time. The settings
    // file is the one SetUp wrote; the data directory is separate, as the fixture's own service is
    // still running.
    ASSERT_TRUE(plain.start(STANDIN_EXE, {"--settings", dir / "standin-settings.json", "--data", dir / "plain-data",
                                          "--account-port", "0", "--ops-port", "0"}));
    for (const char* path : {"/_control/fault", "/_control/clear"})
        EXPECT_EQ(rawPost(plain.endpoint("game"), path, R"({"code":130008,"result":103})").first, 404) << path;
    std::string url = plain.url("game");
    EXPECT_EQ(transport(roundTrip(url + "_control/stats", "get", "", false)), "status 404");
    // An empty reason means an ordinary reply, so the 404s above come from the absent endpoints
    // and not from a server that is down.
    EXPECT_EQ(transport(roundTrip(url + "100000", "post", "user_id=1", false)), "") << "the game server itself answers";
}

TEST_F(NetTest, FaultsFromTheCommandLine) {
    standin::Launcher faulty;
    // Runs beside the fixture's own service; the helper gives each start a new data directory, so
    // the two share no state.
    startStandin(faulty, dir, {"--fault", "100000:result=107"});
    EXPECT_EQ(roundTrip(faulty.url("game") + "100000", "post", "user_id=1", false), R"({"result":107})");
}

TEST_F(NetTest, UnknownCodesAnswerZeroOnceTheSessionIsValid) {
    std::string session = openSession(game, user);
    std::string body = json{{"session", session}, {"character_id", ""}}.dump();
    EXPECT_EQ(roundTrip(game + "999999", "post", body, true), R"({"result":0})");
    // The key is still good and the body deciphers; only the session is wrong. The session check
    // therefore comes before the answer for unknown codes.
    EXPECT_EQ(parse(roundTrip(game + "999999", "post", R"({"session":"old"})", true))["result"], 103);
}

TEST_F(NetTest, StandinSessionRequestsKeepThePlayersState) {
    std::string session = openSession(game, user);
    auto created = parse(roundTrip(
        game + "110001", "post",
        json{{"session", session}, {"character_name", "新手a12b"}, {"partner_id", 1}, {"user_id", user.userId}}.dump(),
        true));
    // Stops here on failure, since converting a missing character_id to a string would throw.
    ASSERT_EQ(created["result"], 0);
    std::string character = created["character_id"];
    // The same user asks for a second character under another name and is refused with 120.
    EXPECT_EQ(
        parse(roundTrip(game + "110001", "post",
                        json{{"session", session}, {"character_name", "x"}, {"partner_id", 1}}.dump(), true))["result"],
        120);

    auto again =
        parse(roundTrip(game + "100002", "post", json{{"session", session}, {"character_id", character}}.dump(), true));
    ASSERT_EQ(again["result"], 0);
    std::string fresh = again["session_key"];
    EXPECT_NE(fresh, session);
    auto withOld = json{{"session", session}, {"character_id", character}}.dump();
    // Renewing ends the old session at once, so a client that goes on using it gets 103.
    EXPECT_EQ(parse(roundTrip(game + "250001", "post", withOld, true))["result"], 103);
    auto push =
        parse(roundTrip(game + "250001", "post", json{{"session", fresh}, {"character_id", character}}.dump(), true));
    EXPECT_EQ(push["result"], 0);
    EXPECT_TRUE(push["data_list"].is_array());
    // The session is valid here and only the character id is wrong, which is enough for a 107.
    EXPECT_EQ(parse(roundTrip(game + "100002", "post", json{{"session", fresh}, {"character_id", "1"}}.dump(),
                              true))["result"],
              107);
}

// Another local process that knows only a player's game user id (they count up from 10001): the key it
// gets from a key exchange opens nothing of the player's, and a reconnect wants the session it renews.
TEST_F(NetTest, AnotherProcessCannotTakeOverAPlayersSession) {
    auto& net = CNetDataManager::getInstance();
    std::string key;
    // The key text is kept so that the test can switch back to the player's key after using
    // another one.
    std::string session = openSession(game, user, &key);
    auto created = parse(roundTrip(
        game + "110001", "post",
        json{{"session", session}, {"character_name", "玩家甲"}, {"partner_id", 1}, {"user_id", user.userId}}.dump(),
        true));
    ASSERT_EQ(created["result"], 0);
    std::string character = created["character_id"];
    auto body = [&](const std::string& s) { return json{{"session", s}, {"character_id", character}}.dump(); };

    auto taken = parse(roundTrip(game + "100000", "post", "user_id=" + user.userId, false));
    ASSERT_EQ(taken["result"], 0);
    // From here the manager sends under the newly issued key but still with the player's user id.
    net.SetEncrptyKey(taken["name"], user.userId);
    EXPECT_EQ(transport(roundTrip(game + "100002", "post", body("guessed"), true)), "status 400")
        << "the new key serves only a game login";
    EXPECT_EQ(transport(roundTrip(game + "110008", "post", body(session), true)), "status 400");
    // A game login does decipher under the new key, so this request gets as far as the login
    // session check and fails there with 106, not with a 400.
    EXPECT_EQ(parse(roundTrip(game + "100001", "post", json{{"user_id", user.userId}, {"session", "guessed"}}.dump(),
                              true))["result"],
              106);

    // The player's key and session are as they were; a reconnect naming another session is refused.
    net.SetEncrptyKey(key, user.userId);
    EXPECT_EQ(parse(roundTrip(game + "250001", "post", body(session), true))["result"], 0);
    EXPECT_EQ(parse(roundTrip(game + "100002", "post", body("guessed"), true))["result"], 107);
    // Repeats the request made before the refused reconnect, to show that the refusal did not end
    // the session.
    EXPECT_EQ(parse(roundTrip(game + "250001", "post", body(session), true))["result"], 0);

    // The player's own next login puts a new key in force; the old key and session then end.
    std::string fresh = openSession(game, user);
    EXPECT_EQ(parse(roundTrip(game + "250001", "post", body(fresh), true))["result"], 0);
    // openSession left the new key set, so this body deciphers and the old session itself is what
    // gets refused.
    EXPECT_EQ(parse(roundTrip(game + "100002", "post", body(session), true))["result"], 107);
    net.SetEncrptyKey(key, user.userId);
    // The opposite mix: the session is current, but the old key no longer deciphers, so the answer
    // is a 400 and not a result code.
    EXPECT_EQ(transport(roundTrip(game + "250001", "post", body(fresh), true)), "status 400");
}

TEST_F(NetTest, CharacterNamesKeepToSixCharacters) {
    std::string session = openSession(game, user);
    auto create = [&](const std::string& name) {
        auto body = json{{"session", session}, {"character_name", name}, {"partner_id", 1}, {"user_id", user.userId}};
        return parse(roundTrip(game + "110001", "post", body.dump(), true))["result"].get<int>();
    };
    // Length is counted in characters, not bytes: the accepted name has six characters but takes
    // ten bytes in UTF-8. With a five-digit user id the third name has nine characters and is
    // refused.
    const std::pair<std::string, int> cases[] = {
        {"七个字的名字啊", 111},
        {"", 111},
        {"新手q" + user.userId + "z", user.userId.size() > 2 ? 111 : 0},  // a long id does not fit
        {"新手q21z", 0},                                                  // the client's form: six characters
    };
    // The accepted name comes last because the cases share one user, and a user who already has a
    // character is refused another.
    for (auto [name, result] : cases) EXPECT_EQ(create(name), result) << name;
}

// Uses no fixture, as closing the game needs no service to talk to.
TEST(NetManager, CloseGameRunsTheHookAndSetsTheFlag) {
    auto& net = CNetDataManager::getInstance();
    net.reset();
    EXPECT_FALSE(net.closeRequested());
    int hook = 0;
    net.setCloseGameHook([&] { ++hook; });
    net.CloseGame();
    EXPECT_TRUE(net.closeRequested());
    EXPECT_EQ(hook, 1);
    // The hook refers to a local counter, so it must not run once this test has returned.
    net.reset();
}

}  // namespace
