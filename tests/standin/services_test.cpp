// The stand-in's account and operations services over loopback HTTP, served in this process: names,
// returning guests, fresh signatures, the limits on failed logins and new guests, password hashing
// beside game requests, slow senders (one and hundreds) and port sharing.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "native/net_support.h"
#include "native/wire/digest.h"
#include "standin/account/account_service.h"
#include "standin/account/accounts.h"
#include "standin/ops/ops_service.h"
#include "standin/players.h"
#include "standin/store.h"

namespace {

using nlohmann::json;

// The fixture gives these keys to the services and the tests sign with them; a request signed with
// another key would be answered as wrongly signed. Own-account codes put the key last, the other
// two signatures put it first.
constexpr const char* kAccountKey = "00112233445566778899aabbccddeeff";
constexpr const char* kLoginGameKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kResourceKey = "ffeeddccbbaa99887766554433221100";

// Text and not a number, because the time goes into both the query and the signed string and must
// be the same characters in each.
std::string now() { return std::to_string(standin::unixNow()); }

class StandinServices : public ::testing::Test {
protected:
    // The settings get their keys and the store its tables before the services are built on them,
    // and both services have answered once before a test body begins.
    void SetUp() override {
        settings.accountKey = kAccountKey;
        settings.serverListKey = kLoginGameKey;
        settings.loginGameKey = kLoginGameKey;
        settings.resourceKey = kResourceKey;
        std::string error;
        store = standin::Store::openMemory(error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(standin::Accounts::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::PlayerStore::migrate(*store, error)) << error;
        account = std::make_unique<standin::AccountService>(settings, faults, *store, 1);
        ops = std::make_unique<standin::OpsService>(settings, faults);
        start(*account, accountPort);
        start(*ops, opsPort);
    }
    // run() goes on until stop(), so both services are stopped before a thread is joined; the
    // other way round the join would not end. The casts give the two pointers one type for the
    // list.
    void TearDown() override {
        for (auto* s :
             {static_cast<standin::HttpService*>(account.get()), static_cast<standin::HttpService*>(ops.get())})
            s->stop();
        for (auto& t : threads) t.join();
    }
    // Port 0 lets the system pick a free one, so test runs side by side do not collide. The port
    // comes back through a reference because ASSERT needs a function that returns void.
    void start(standin::HttpService& service, int& port) {
        std::string error;
        auto bound = service.bind(0, error);
        ASSERT_TRUE(bound) << error;
        port = *bound;
        // The thread keeps a reference to the service, so the service must not be destroyed before
        // the join in TearDown.
        threads.emplace_back([&service] { service.run(); });
        // stop() ends only a service that is serving: wait for its first answer.
        httplib::Client client("127.0.0.1", port);
        // An HTTP answer of whatever status passes, a 404 too; the result is false only when no
        // reply came back.
        ASSERT_TRUE(client.Get("/"));
    }

    // A failed transfer comes back as an object without a result field, which value("result", -1)
    // turns into -1, a number no case expects. A body that is not JSON gives a discarded value
    // instead of an exception.
    json get(int port, const std::string& path) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30);  // a slow password hash under the sanitizers
        auto res = client.Get(path.c_str());
        if (!res) return json{{"transport", httplib::to_string(res.error())}};
        return json::parse(res->body, nullptr, false);
    }
    // The code covers name, password, a 1, the time and the key, in that order. The default time
    // is taken anew at each call, so a long test does not sign with an old one. Name and password
    // go into the query unescaped and must hold no character that needs escaping.
    int own(const char* path, const std::string& name, const std::string& password, const std::string& time = now()) {
        std::string code = wire::md5Slice(name + password + "1" + time + kAccountKey, 2, 30);
        return get(accountPort, std::string("/") + path + "?uname=" + name + "&pwd=" + password +
                                    "&partnerid=1&game_id=1&code=" + code + "&time=" + time)
            .value("result", -1);
    }
    // Signed in another order than own(): key, time, uid, session, partner 1002, and cut with 28
    // instead of 30. The guest flag is not part of the signed text. The whole reply is returned
    // because tests pass its third_uid on to the next login.
    json gameLogin(const std::string& uid, const std::string& session, bool guest, const std::string& time = now()) {
        std::string sign = wire::md5Slice(std::string(kLoginGameKey) + time + uid + session + "1002", 2, 28);
        return get(accountPort, "/login_game?sign=" + sign + "&time=" + time + "&third_uid=" + uid +
                                    "&partnerid=1002&session=" + session + "&extra=&guest=" + (guest ? "1" : "0"));
    }

    standin::Settings settings;
    standin::FaultTable faults;
    std::unique_ptr<standin::Store> store;
    std::unique_ptr<standin::AccountService> account;
    std::unique_ptr<standin::OpsService> ops;
    int accountPort = 0, opsPort = 0;
    std::vector<std::thread> threads;
};

TEST_F(StandinServices, OwnAccountNamesAreFourToFifteenLettersAndDigits) {
    // Both limits of the length are tried from each side, 3 and 4, 15 and 16, and then a character
    // that is neither letter nor digit.
    const std::pair<std::string, int> cases[] = {
        {"abc", 3},
        {"abcd", 0},
        {"abcdefghijklmn5", 0},   // 15
        {"abcdefghijklmn56", 3},  // 16
        {"abc_d", 3},
    };
    for (const auto& [name, result] : cases) EXPECT_EQ(own("add_account", name, "pw"), result) << name;
    // Result 4 is the answer for an unknown name, where a wrong password gives 5, so it tells that
    // the refused add left no account behind.
    EXPECT_EQ(own("login_account", "abcdefghijklmn5", "pw"), 0);
    EXPECT_EQ(own("login_account", "abcdefghijklmn56", "pw"), 4) << "the refused name was not kept";
}

// The uid sent first only asks for a new guest; the reply's third_uid is the one that brings the
// same guest back. With it the user_id stays and the session_key changes, while sending the first
// uid again makes another guest.
TEST_F(StandinServices, AReturningGuestGetsItsOwnGameUserAgain) {
    auto first = gameLogin("wdvirf", "", true);
    ASSERT_EQ(first["result"], 0) << first;
    std::string guestId = first["third_uid"];
    auto again = gameLogin(guestId, "", true);
    ASSERT_EQ(again["result"], 0) << again;
    EXPECT_EQ(again["user_id"], first["user_id"]);
    EXPECT_EQ(again["third_uid"], guestId);
    EXPECT_NE(again["session_key"], first["session_key"]);
    auto other = gameLogin("wdvirf", "", true);
    EXPECT_NE(other["user_id"], first["user_id"]) << "a new device is a new guest";
    EXPECT_EQ(gameLogin(guestId, "", false)["result"], 3) << "a guest id is no own account";
}

TEST_F(StandinServices, ASignedTimeOutsideTheWindowIsAWrongSignature) {
    std::int64_t t = standin::unixNow();
    // 250 seconds back is inside the window and 400 either way is outside, with room for the time
    // the test itself takes. The last value does not fit in 64 bits; like the empty time it must
    // end as a wrong signature and not as a parsing failure.
    const std::pair<std::string, int> cases[] = {
        {std::to_string(t), 0},
        {std::to_string(t - 250), 0},
        {std::to_string(t - 400), 2},
        {std::to_string(t + 400), 2},
        {"", 2},
        {"99999999999999999999", 2},
    };
    // Each request is correctly signed over the very time it sends, so a 2 can come only from the
    // time. Both services are asked, each with its own key.
    for (const auto& [time, result] : cases) {
        EXPECT_EQ(gameLogin("wdvirf", "", true, time)["result"], result) << time;
        std::string sign = wire::md5Slice(std::string(kResourceKey) + "1" + "1002" + time, 2, 30);
        EXPECT_EQ(get(opsPort, "/game_qx/get_broad_cast?sign=" + sign + "&game_id=1&partner_id=1002&time=" + time)
                      .value("result", -1),
                  result)
            << time;
    }
}

TEST_F(StandinServices, FailedLoginsAreLimitedPerAccountAndPerSource) {
    for (const char* name : {"alice", "bobby", "carol", "david", "erwin"})
        ASSERT_EQ(own("add_account", name, "right"), 0);
    // These five are still answered as wrong passwords; the sixth try is the one that meets the
    // hold and gets 6.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(own("login_account", "alice", "wrong"), 5);
    EXPECT_EQ(own("login_account", "alice", "right"), 6) << "the right password waits out the window too";
    EXPECT_EQ(own("login_account", "bobby", "right"), 0) << "other accounts are not held";
    // 15 more failures from this source make 20: then every account of the source is held.
    for (const char* name : {"carol", "david", "erwin"})
        for (int i = 0; i < 5; ++i) EXPECT_EQ(own("login_account", name, "wrong"), 5) << name;
    // Four accounts with 5 failures each make the 20. This account has not failed once, so its 6
    // comes from the limit on the source alone.
    EXPECT_EQ(own("login_account", "bobby", "right"), 6);
}

TEST_F(StandinServices, NewGuestsAreBoundedPerSource) {
    std::string firstGuest;
    for (int i = 0; i < 20; ++i) {
        auto reply = gameLogin("wdvirf", "", true);
        ASSERT_EQ(reply["result"], 0) << i;
        if (i == 0) firstGuest = reply["third_uid"];
    }
    EXPECT_EQ(gameLogin("wdvirf", "", true)["result"], 3);
    EXPECT_EQ(gameLogin(firstGuest, "", true)["result"], 0) << "known guests still log in";
}

TEST_F(StandinServices, APasswordIsHashedWithTheStoreFree) {
    ASSERT_EQ(own("add_account", "slowhash", "right"), 0);
    // A hash of a second or more for this account's logins.
    store->exec("UPDATE accounts SET iterations = 2000000 WHERE name = 'slowhash'");
    using Clock = std::chrono::steady_clock;
    // Taken before the thread starts, so the login's time includes everything from here to its
    // reply.
    const auto start = Clock::now();
    std::atomic<Clock::rep> loginTook{0};
    std::thread login([&] {
        EXPECT_EQ(own("login_account", "slowhash", "wrong"), 5);
        loginTook = (Clock::now() - start).count();
    });
    // Gives the login time to arrive and reach the hash; asked for too early, the lock would be
    // free whatever the service did with it later.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // What a game request takes first. Held through the hash, it would wait for most of the login;
    // free, it is taken at once. The two durations are compared, so a loaded machine cannot tip it.
    const auto asked = Clock::now();
    Clock::duration waited;
    {
        // Must be released before login.join(): a login that needs the store again after its hash
        // could not finish while this thread held the lock and waited for it.
        auto lock = store->lock();
        waited = Clock::now() - asked;
    }
    login.join();
    // For a login of 2 s the lock has to be had within 500 ms. Held through the hash, it would
    // have come only after some 1.7 s, the 2 s less the 300 ms slept.
    EXPECT_LT(waited.count(), loginTook.load() / 4) << "the store was held while the password was hashed";
}

// Whether the server has closed the connection; what it sent before is read and dropped.
bool peerClosed(int fd) {
    char buf[4096];
    for (;;) {
        // MSG_DONTWAIT returns at once when nothing has arrived. 0 is an orderly close, EAGAIN or
        // EWOULDBLOCK an open and quiet connection, and another error, such as a reset, counts as
        // closed. Bytes received only send the loop round again, so a reply sent before the close
        // does not hide it.
        ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0) return true;
        if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
}

TEST_F(StandinServices, ASlowSenderIsCutOffAndOthersAreServed) {
    standin::OpsService slow(settings, faults);
    slow.setRequestDeadline(std::chrono::milliseconds(400));
    std::string error;
    auto port = slow.bind(0, error);
    ASSERT_TRUE(port) << error;
    // Runs the service for the length of the test. The reference is declared before the thread
    // that uses it, so it is set when the thread starts. The destructor also runs when an ASSERT
    // leaves the test early; a std::thread destroyed while still joinable would end the whole
    // program.
    struct Served {
        standin::HttpService& service;
        std::thread thread{[this] { service.run(); }};
        ~Served() {
            service.stop();
            thread.join();
        }
    } served{slow};
    ASSERT_TRUE(httplib::Client("127.0.0.1", *port).Get("/"));
    // More slow senders than the service has workers.
    std::vector<int> senders;
    for (int i = 0; i < 40; ++i) {
        int fd = nettest::connectLoopback(*port);
        ASSERT_GE(fd, 0);
        // The request line alone, 38 bytes, with no blank line to end the headers, so the request
        // stays unfinished. MSG_NOSIGNAL turns a write to a closed connection into an error
        // instead of a SIGPIPE.
        ASSERT_GT(::send(fd, "GET /game_qx/get_broad_cast HTTP/1.1\r\n", 38, MSG_NOSIGNAL), 0);
        senders.push_back(fd);
    }
    // One header line every 100 ms, each well within the read time-out: only the deadline of the whole
    // request stops them.
    std::vector<bool> closed(senders.size(), false);
    // At most 30 rounds of 100 ms, 3 seconds against a deadline of 400 ms, and fewer once all the
    // senders are closed.
    for (int round = 0; round < 30 && std::count(closed.begin(), closed.end(), true) < int(senders.size()); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (size_t i = 0; i < senders.size(); ++i)
            if (!closed[i])
                closed[i] = peerClosed(senders[i]) || ::send(senders[i], "X-Slow: 1\r\n", 11, MSG_NOSIGNAL) < 0;
    }
    EXPECT_EQ(std::count(closed.begin(), closed.end(), true), int(senders.size()));
    for (int fd : senders) ::close(fd);
    // A complete, signed request must now get its 0, which shows that the cut-off senders no
    // longer occupy the service.
    std::string time = now(), sign = wire::md5Slice(std::string(kResourceKey) + "1" + "1002" + time, 2, 30);
    EXPECT_EQ(get(*port, "/game_qx/get_broad_cast?sign=" + sign + "&game_id=1&partner_id=1002&time=" + time)
                  .value("result", -1),
              0);
}

TEST_F(StandinServices, HundredsOfSlowSendersLeaveOthersServedAtOnce) {
    // Five hundred connections, each sending its request a header line at a time, hold a worker each
    // for as long as their deadline lets them.
    std::vector<int> senders;
    for (int i = 0; i < 500; ++i) {
        int fd = nettest::connectLoopback(accountPort);
        ASSERT_GE(fd, 0);
        ASSERT_GT(::send(fd, "GET /login HTTP/1.1\r\n", 21, MSG_NOSIGNAL), 0);
        senders.push_back(fd);
    }
    std::atomic<bool> done{false};
    std::thread dribble([&] {
        for (int round = 0; round < 40 && !done; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // True in rounds 4, 9, 14 and so on, so a header line goes out about every 500 ms, for
            // some 4 seconds unless done is set.
            if (round % 5 == 4)
                for (int fd : senders) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
        }
    });
    // Long enough for the first header lines, due after about 500 ms, so the slow requests are
    // under way when the plain one is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    httplib::Client client("127.0.0.1", accountPort);
    client.set_connection_timeout(3);
    client.set_read_timeout(3);
    auto res = client.Get("/");
    // EXPECT and not ASSERT: returning here would destroy the dribble thread while it is joinable
    // and end the program.
    EXPECT_TRUE(res) << "a plain request waits behind the slow ones";
    if (res) {
        EXPECT_EQ(res->status, 404);
    }
    done = true;
    // Joined before the sockets are closed, since the thread could otherwise write to descriptor
    // numbers that have been given to something else.
    dribble.join();
    for (int fd : senders) ::close(fd);
}

TEST_F(StandinServices, ARequestOfEndlessHeadersIsCutOffBySize) {
    auto reply = [&](int headerLines) {
        int fd = nettest::connectLoopback(opsPort);
        // Connection: close asks the server to end the connection after its reply, which is what
        // ends the reading loop below.
        std::string request = "GET /game_qx/get_broad_cast HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        for (int i = 0; i < headerLines; ++i) request += "X-Filler-" + std::to_string(i) + ": aaaaaaaaaaaaaaaaaaaa\r\n";
        request += "\r\n";
        // send may take only part of the buffer, so the loop goes on from where it stopped. An
        // error is expected when the server cuts the request off, and whatever it answered is
        // still read.
        for (size_t at = 0; at < request.size();) {
            ssize_t n = ::send(fd, request.data() + at, request.size() - at, MSG_NOSIGNAL);
            if (n <= 0) break;
            at += size_t(n);
        }
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) got.append(buf, size_t(n));
        ::close(fd);
        // Without an answer find gives npos and the empty text is returned whole, which differs
        // from the 200 line as well.
        return got.substr(0, got.find("\r\n"));
    };
    EXPECT_EQ(reply(100), "HTTP/1.1 200 OK");
    EXPECT_NE(reply(30000), "HTTP/1.1 200 OK") << "some 1.1 MB of headers";
}

TEST_F(StandinServices, ASecondServiceDoesNotShareATakenPort) {
    standin::OpsService second(settings, faults);
    std::string error;
    // If both sockets were set to share the port with SO_REUSEPORT, Linux would let the second one
    // listen too and split the connections between them. The second service is never run, so it
    // needs no stop.
    EXPECT_FALSE(second.bind(opsPort, error));
    EXPECT_NE(error.find("port " + std::to_string(opsPort) + " on 127.0.0.1 is in use"), std::string::npos) << error;
}

}  // namespace
