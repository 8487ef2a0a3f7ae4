// Helpers of the native tests: a temporary directory, a stand-in started on free ports, a bounded pump.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../tools/standin/launcher.h"
#include "host/FileUtils.h"
#include "native/CNetDataManager.h"
#include "native/wire/digest.h"

namespace nettest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nativetest-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A TCP socket connected to the loopback port, or -1.
inline int connectLoopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket bound to a free loopback port, listening when asked: its port (the caller closes `fd`), or -1.
inline int bindLoopback(int& fd, bool listening) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        (listening && ::listen(fd, 1) != 0) || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return -1;
    return ntohs(addr.sin_port);
}

inline void writeFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(host::FileUtils::writeStringToFile(data, path));
}

inline constexpr const char* kStandinSettings =
    R"({"accountKey":"00112233445566778899aabbccddeeff","serverListKey":"0123456789abcdef0123456789abcdef",)"
    R"("loginGameKey":"0123456789abcdef0123456789abcdef","resourceKey":"ffeeddccbbaa99887766554433221100"})";

// Starts the stand-in with a settings file and a data directory of its own (each start a fresh
// directory under `dir`, or `dataDir` when given), on free ports, with quick password hashes and its
// control endpoints; extra arguments follow.
inline void startStandin(standin::Launcher& launcher, const TempDir& dir, std::vector<std::string> extra = {},
                         std::string dataDir = "") {
    static int starts = 0;
    writeFile(dir / "standin-settings.json", kStandinSettings);
    if (dataDir.empty()) dataDir = dir / ("standin-data-" + std::to_string(++starts));
    std::vector<std::string> args{
        "--settings", dir / "standin-settings.json", "--data", dataDir,    "--account-port", "0", "--ops-port",
        "0",          "--hash-iterations",           "1000",   "--control"};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_TRUE(launcher.start(STANDIN_EXE, args));
}

// Pumps until the condition holds, waiting on the network between pumps; false after maxRounds.
inline bool pumpUntil(const std::function<bool()>& done, int maxRounds = 400) {
    auto& net = CNetDataManager::getInstance();
    for (int i = 0; i < maxRounds; ++i) {
        if (done()) return true;
        net.pumpWait(50);
    }
    return done();
}

// Sends one request and pumps until its reply; the reply text, or "<none>" when none came.
inline std::string roundTrip(const std::string& url, const std::string& method, const std::string& body, bool cipher) {
    auto& net = CNetDataManager::getInstance();
    std::string reply = "<none>";
    int calls = 0;
    net.SetSendNetEvent(true);
    net.CreatReqHttpForScript([&](const std::string& r) { reply = r, ++calls; }, url, method, body, cipher);
    pumpUntil([&] { return calls > 0; });
    EXPECT_LE(calls, 1);
    return reply;
}

inline nlohmann::json parse(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

// A new guest game user of the account service: its user id and login session.
struct GameUser {
    std::string userId, loginSession;
};
inline GameUser newGameUser(const standin::Launcher& launcher) {
    std::string time = std::to_string(std::time(nullptr));  // the account service refuses a stale signed time
    std::string sign =
        wire::md5Slice(std::string("0123456789abcdef0123456789abcdef") + time + "wdvirf" + "1002", 2, 28);
    auto reply = parse(roundTrip(launcher.url("account") + "login_game?sign=" + sign + "&time=" + time +
                                     "&third_uid=wdvirf&partnerid=1002&session=&extra=&guest=1",
                                 "get", "", false));
    EXPECT_EQ(reply.value("result", -99), 0) << reply.dump();
    return {std::to_string(reply.value("user_id", 0LL)), reply.value("session_key", "")};
}

// Key exchange and game login for a game user; the game session (and, when asked, the key text).
inline std::string openSession(const std::string& gameUrl, const GameUser& user, std::string* keyText = nullptr) {
    auto& net = CNetDataManager::getInstance();
    net.ClearEncrptyKey();
    auto key = parse(roundTrip(gameUrl + "100000", "post", "user_id=" + user.userId, false));
    EXPECT_EQ(key.value("result", -99), 0);
    net.SetEncrptyKey(key.value("name", ""), user.userId);
    if (keyText) *keyText = key.value("name", "");
    auto login =
        parse(roundTrip(gameUrl + "100001", "post",
                        nlohmann::json{{"user_id", user.userId}, {"session", user.loginSession}}.dump(), true));
    EXPECT_EQ(login.value("result", -99), 0);
    return login.value("session_key", "");
}

}  // namespace nettest
