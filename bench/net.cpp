// Net manager speed: a ciphered request and reply over loopback with one request in flight (the way the
// request queue sends), and the body cipher on a 64 KB body.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "../tools/standin/launcher.h"
#include "native/CNetDataManager.h"
#include "native/wire/cipher.h"
#include "native/wire/digest.h"

namespace {

std::string roundTrip(const std::string& url, const std::string& body, bool cipher, const char* method = "post") {
    auto& net = CNetDataManager::getInstance();
    std::string reply;
    bool done = false;
    net.SetSendNetEvent(true);
    net.CreatReqHttpForScript([&](const std::string& r) { reply = r, done = true; }, url, method, body, cipher);
    for (int i = 0; i < 1000 && !done; ++i) net.pumpWait(50);
    return reply;
}

// The steps before the loop depend on each other: the guest login gives the user id, request
// 100000 gives the key for that id, and only after SetEncrptyKey can request 100001 go ciphered
// and return the session that the timed body carries.
void BM_CipheredRoundTrip(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "benchnet-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        std::ofstream(dir + "/settings.json")
            << R"({"accountKey":"00112233445566778899aabbccddeeff","serverListKey":"0123456789abcdef0123456789abcdef",)"
               R"("loginGameKey":"0123456789abcdef0123456789abcdef","resourceKey":"ffeeddccbbaa99887766554433221100"})";
    }
    standin::Launcher standin;
    if (!standin.start(STANDIN_EXE, {"--settings", dir + "/settings.json", "--data", dir + "/data", "--account-port",
                                     "0", "--ops-port", "0"})) {
        state.SkipWithError("stand-in did not start");
        return;
    }
    // Asked for only after the start, since the ports are passed as 0 and not known beforehand.
    std::string game = standin.url("game");
    auto& net = CNetDataManager::getInstance();
    // A guest game user of the account service, signed now: the service refuses a stale time.
    std::string now = std::to_string(static_cast<long long>(std::time(nullptr)));
    // The signed text must agree with the request below and the settings above: the loginGameKey
    // value, the same time string, then third_uid and partnerid run together.
    std::string sign = wire::md5Slice("0123456789abcdef0123456789abcdef" + now + "wdvirf1002", 2, 28);
    auto guest = nlohmann::json::parse(roundTrip(standin.url("account") + "login_game?sign=" + sign + "&time=" + now +
                                                     "&third_uid=wdvirf&partnerid=1002&session=&extra=&guest=1",
                                                 "", false, "get"),
                                       nullptr, false);
    std::string user = std::to_string(guest.value("user_id", 0LL));
    auto key = nlohmann::json::parse(roundTrip(game + "100000", "user_id=" + user, false), nullptr, false);
    net.SetEncrptyKey(key.value("name", ""), user);
    auto login = nlohmann::json::parse(
        roundTrip(game + "100001",
                  nlohmann::json{{"user_id", user}, {"session", guest.value("session_key", "")}}.dump(), true),
        nullptr, false);
    std::string body = nlohmann::json{{"session", login.value("session_key", "")}, {"character_id", ""}}.dump();
    for (auto _ : state) {
        std::string reply = roundTrip(game + "130008", body, true);
        // This is a plain text search, so the reply must have no space after the colon. Stopping
        // at the first bad reply keeps failed requests out of the figures.
        if (reply.find("\"result\":0") == std::string::npos) {
            state.SkipWithError(("bad reply: " + reply).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    net.reset();
    standin.stop();
    std::filesystem::remove_all(dir);
}
// Much of a round trip is spent waiting for another process, which this thread's processor time
// would not show, so real time is used.
BENCHMARK(BM_CipheredRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::string randomBody(size_t size) {
    // The fixed seed gives the same lowercase text on every run, so sealing and opening work on
    // equal data.
    std::mt19937 rng(1);
    std::string s(size, '\0');
    for (auto& c : s) c = char('a' + rng() % 26);
    return s;
}

void BM_SealBody64K(benchmark::State& state) {
    auto key = wire::deriveKey("0123456789abcdef0123456789abcdef", "77");
    std::string plain = randomBody(64 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(wire::sealBody(key, plain));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_SealBody64K);

void BM_OpenBody64K(benchmark::State& state) {
    auto key = wire::deriveKey("0123456789abcdef0123456789abcdef", "77");
    std::string body = wire::sealBody(key, randomBody(64 * 1024));
    for (auto _ : state) benchmark::DoNotOptimize(wire::openBody(key, body));
    // Counts the plain size, not that of the sealed body, so the rate compares directly with
    // BM_SealBody64K.
    state.SetBytesProcessed(int64_t(state.iterations()) * 64 * 1024);
}
BENCHMARK(BM_OpenBody64K);

}  // namespace
