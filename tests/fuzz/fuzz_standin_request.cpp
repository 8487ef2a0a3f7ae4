// The stand-in's request parsing: the input goes, as the bytes of an HTTP request, to a game server
// served in this process (control endpoints on). Invariant: every request gets an answer or a closed
// connection, never a server error from an escaping exception.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <thread>

#include "fuzz_support.h"
#include "standin/account/accounts.h"
#include "standin/faults.h"
#include "standin/game_server.h"
#include "standin/heroes/heroes.h"
#include "standin/home/home.h"
#include "standin/players.h"
#include "standin/settings.h"
#include "standin/store.h"

namespace {

int serverPort() {
    static const int port = [] {
        std::string path = fuzz::writable() + "standin-settings.json";
        host::FileUtils::writeStringToFile(
            R"({"accountKey":"00112233445566778899aabbccddeeff","serverListKey":"0123456789abcdef0123456789abcdef",)"
            R"("loginGameKey":"0123456789abcdef0123456789abcdef","resourceKey":"ffeeddccbbaa99887766554433221100"})",
            path);
        std::string error;
        static auto settings = standin::loadSettings(path, error);
        if (!settings) std::abort();
        static auto store = standin::Store::openMemory(error);
        if (!store || !standin::Accounts::migrate(*store, error) || !standin::PlayerStore::migrate(*store, error) ||
            !standin::heroes::migrate(*store, error) || !standin::home::migrate(*store, error))
            std::abort();
        static standin::FaultTable faults;
        static standin::GameServer server(*settings, faults, *store, 1);
        auto bound = server.bind(0, error);
        if (!bound) std::abort();
        server.enableControl();
        std::thread([] { server.run(); }).detach();
        return *bound;
    }();
    return port;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int port = serverPort();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
    for (size_t at = 0; at < size;) {
        ssize_t n = ::send(fd, data + at, size - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;  // the server waits for more of a request it cannot end
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        reply.append(buf, size_t(n));
    }
    ::close(fd);
    FUZZ_CHECK(reply.compare(0, 12, "HTTP/1.1 500") != 0);
    return 0;
}
