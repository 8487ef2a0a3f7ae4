// What the sender of a game-server request is handed back (mgr/request.h sends it).
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace request {

// The accepted reply as the pair's row gives it: its `data` object (an empty object when it has none),
// its `data_list` array (empty when it has none) or the whole reply.
using Handler = std::function<void(const nlohmann::json& reply)>;
// A refused reply's result code, after the code table has shown it (-1: failed in transport, or a
// reply that is not one). A 103 is not passed on: the request is sent again after the reconnect and
// its reply comes back.
using Refused = std::function<void(int code)>;

}  // namespace request
