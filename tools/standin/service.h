// Pieces every stand-in service shares: its address, its listening socket and its fault modes.
#pragma once

#include <functional>
#include <optional>
#include <string>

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

// Listens on the loopback address and `port` (0: a free one). The port bound, or nothing with a
// message naming the port ("... port 9001 is in use").
std::optional<int> bindService(httplib::Server& server, int port, const std::string& service, std::string& error);

// Applies the fault set for `code`, if any: waits, then drops the connection, answers a text that is not
// JSON or answers {"result": N} through `answer`. True when the fault has answered (or dropped) the
// request, false when the request goes on to its handler.
bool applyFault(FaultTable& faults, int code, httplib::Response& res,
                const std::function<void(const std::string& json)>& answer);

}  // namespace standin
