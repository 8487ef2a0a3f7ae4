// The stand-in's request parsing: the input goes, as the bytes of an HTTP request, to each of the
// stand-in's services served in this process: the game server (control endpoints on), the account
// service and the operations service. Invariant: every request gets an answer or a closed connection,
// never a server error from an escaping exception.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "fuzz_support.h"
#include "standin/account/account_service.h"
#include "standin/faults.h"
#include "standin/feature.h"
#include "standin/game_server.h"
#include "standin/ops/ops_service.h"
#include "standin/players.h"
#include "standin/settings.h"
#include "standin/store.h"

namespace {

// The faults a request of the input installs through the control endpoint last for that input only, so
// injected delays do not pile up sleeping connections across inputs.
standin::FaultTable& faults() {
    static standin::FaultTable table;
    return table;
}

struct Ports {
    int game = 0, account = 0, ops = 0;
};

const Ports& ports() {
    static const Ports ports = [] {
        std::string path = fuzz::writable() + "standin-settings.json";
        host::FileUtils::writeStringToFile(
            R"({"accountKey":"00112233445566778899aabbccddeeff","serverListKey":"0123456789abcdef0123456789abcdef",)"
            R"("loginGameKey":"0123456789abcdef0123456789abcdef","resourceKey":"ffeeddccbbaa99887766554433221100"})",
            path);
        std::string error;
        static auto settings = standin::loadSettings(path, error);
        if (!settings) std::abort();
        // The seeds were signed when they were recorded: a window of a century keeps their account and
        // operations requests past the freshness check, into the handlers.
        settings->signatureWindow = std::int64_t(100) * 365 * 86400;
        static auto store = standin::Store::openMemory(error);
        if (!store || !standin::migrateAll(*store, error)) std::abort();
        static standin::GameServer game(*settings, faults(), *store, 1);
        static standin::AccountService account(*settings, faults(), *store, 1);
        static standin::OpsService ops(*settings, faults());
        auto g = game.bind(0, error);
        if (!g) std::abort();
        game.enableControl();
        account.setServers({{1, "本地一服", "127.0.0.1", *g, 1}});
        auto a = account.bind(0, error);
        auto o = ops.bind(0, error);
        if (!a || !o) std::abort();
        std::thread([] { game.run(); }).detach();
        std::thread([] { account.run(); }).detach();
        std::thread([] { ops.run(); }).detach();
        return Ports{*g, *a, *o};
    }();
    return ports;
}

// Connects to the loopback port. libFuzzer's timer signal may interrupt the connect, which then
// completes on its own: wait for it.
int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (!ok && fd >= 0 && errno == EINTR) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof error;
        while (::poll(&p, 1, 5000) < 0 && errno == EINTR) {}
        ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0 && (p.revents & POLLOUT);
    }
    if (!ok) {
        std::perror("fuzz: cannot reach the stand-in");
        std::abort();
    }
    return fd;
}

// Sends the bytes to the port, ends the sending side and returns what comes back.
std::string exchange(int port, const uint8_t* data, size_t size) {
    int fd = connectTo(port);
    for (size_t at = 0; at < size;) {
        ssize_t n = ::send(fd, data + at, size - at, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, 2000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;  // the server waits for more of a request it cannot end
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        reply.append(buf, size_t(n));
    }
    ::close(fd);
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ports& p = ports();
    for (int port : {p.game, p.account, p.ops})
        FUZZ_CHECK(exchange(port, data, size).compare(0, 12, "HTTP/1.1 500") != 0);
    faults().clearAll();
    return 0;
}
