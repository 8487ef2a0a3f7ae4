#include "standin/service.h"

#include <httplib.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace standin {

std::optional<Endpoint> parseServiceAddress(const std::string& url, std::string& error) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        error = "\"" + url + "\" is not an http address";
        return std::nullopt;
    }
    std::string rest = url.substr(scheme.size());
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    Endpoint e;
    auto colon = authority.rfind(':');
    e.host = authority.substr(0, colon);
    e.port = 80;
    if (colon != std::string::npos) {
        std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(port) < 1 || std::stoi(port) > 65535) {
            error = "\"" + url + "\" has no port from 1 to 65535";
            return std::nullopt;
        }
        e.port = std::stoi(port);
    }
    if (e.host.empty()) {
        error = "\"" + url + "\" names no host";
        return std::nullopt;
    }
    return e;
}

std::optional<int> bindService(httplib::Server& server, int port, const std::string& service, std::string& error) {
    if (port == 0) {
        int bound = server.bind_to_any_port("127.0.0.1");
        if (bound > 0) return bound;
        error = "cannot listen for the " + service + " on any loopback port";
        return std::nullopt;
    }
    if (server.bind_to_port("127.0.0.1", port)) return port;
    // httplib does not say why; ask the system whether the port is taken.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int rc = fd >= 0 ? ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) : -1;
    int err = errno;
    if (fd >= 0) ::close(fd);
    if (rc != 0 && err == EADDRINUSE)
        error = "cannot listen for the " + service + ": port " + std::to_string(port) +
                " on 127.0.0.1 is in use (another program, or a stand-in still running?)";
    else
        error = "cannot listen for the " + service + " on port " + std::to_string(port) +
                (rc != 0 ? std::string(": ") + std::strerror(err) : "");
    return std::nullopt;
}

HttpService::HttpService(std::string name) : server_(std::make_unique<httplib::Server>()), name_(std::move(name)) {
    // Headers and body go out in separate writes; without this each reply waits on a delayed ACK.
    server_->set_tcp_nodelay(true);
}
HttpService::~HttpService() = default;
std::optional<int> HttpService::bind(int port, std::string& error) { return bindService(*server_, port, name_, error); }
void HttpService::run() { server_->listen_after_bind(); }
void HttpService::stop() { server_->stop(); }

bool applyFault(FaultTable& faults, int code, httplib::Response& res,
                const std::function<void(const std::string& json)>& answer) {
    auto fault = faults.take(code);
    if (!fault) return false;
    if (fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    if (fault->drop) {
        res.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        return true;
    }
    if (fault->nonJson) {
        answer("<html>stand-in fault: not JSON</html>");
        return true;
    }
    if (fault->result) {
        answer(nlohmann::json{{"result", *fault->result}}.dump());
        return true;
    }
    return false;
}

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        error = path + " is not JSON";
        return std::nullopt;
    }
    return j;
}

}  // namespace standin
