// Request ids of the requests that change the character's state on the game server: sent again after
// a lost reply, a request keeps its id, and the server answers it with its first reply.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace requestId {

// An id no other request of this process or of an earlier run has: a random part drawn once per
// process and a count.
std::string next();
// Adds a new id to the body of a request of that code that changes state and has none yet; a request
// carries its id from when it is made, so that every time it is sent again it names the same request.
void stamp(const char* code, nlohmann::json& body);

}  // namespace requestId
