// Pieces every stand-in service shares: its address, its listening socket and its fault modes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/faults.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace standin {

struct Endpoint {
    std::string host;
    int port = 0;
};

// "http://HOST:PORT/..." of a setting: scheme http, a host, a port 1 to 65535 (80 when absent). On
// failure nothing, with the reason.
std::optional<Endpoint> parseServiceAddress(const std::string& url, std::string& error);

// Listens on the loopback address and `port` (0: a free one), without sharing the port with another
// process. The port bound, or nothing with a message naming the port ("... port 9001 is in use").
std::optional<int> bindService(httplib::Server& server, int port, const std::string& service, std::string& error);

// How long a connection may take to deliver one whole request (request line, headers and body) once
// its first byte has arrived; a slower one is closed, so slow senders cannot hold the workers.
inline constexpr std::chrono::milliseconds kRequestDeadline{5000};
// The most a service reads of one request: its line, headers and body together.
inline constexpr std::size_t kMaxRequestBytes = 1 << 20;

// A service on one loopback port: its HTTP server, the binding and the serving. Requests are read
// under kRequestDeadline and kMaxRequestBytes by a pool of worker threads that grows with the
// connections open, so slow senders cannot hold the workers the others need.
class HttpService {
public:
    explicit HttpService(std::string name);
    virtual ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Port 0 picks a free one. The port, or nothing with the reason (bindService).
    std::optional<int> bind(int port, std::string& error);
    void run();  // serves until stop()
    void stop();
    // Replaces kRequestDeadline (tests); call before run().
    void setRequestDeadline(std::chrono::milliseconds deadline);

protected:
    std::unique_ptr<httplib::Server> server_;

private:
    std::string name_;
};

// Applies the fault set for `code`, if any: waits, then drops the connection, answers a text that is not
// JSON or answers {"result": N} through `answer`. True when the fault has answered (or dropped) the
// request, false when the request goes on to its handler.
bool applyFault(FaultTable& faults, int code, httplib::Response& res,
                const std::function<void(const std::string& json)>& answer);
// The same with a fault already taken from the table.
bool applyFault(const Fault& fault, httplib::Response& res, const std::function<void(const std::string& json)>& answer);

// Unix seconds now.
std::int64_t unixNow();
// Whether the signed `time` of a request (decimal Unix seconds) lies within `window` seconds of `now`,
// either side: an old signed query cannot be replayed later.
bool freshTime(const std::string& time, std::int64_t window, std::int64_t now);
// The JSON of a file; nothing, with the reason, when it cannot be read or is not JSON.
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string& error);

}  // namespace standin
