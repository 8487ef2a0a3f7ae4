// The frame of a game-server request: a POST to the selected server's
// address followed by the six-digit code, with a JSON body that carries the session and the character
// id of the session record besides the request's own keys.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/common/http.h"

namespace gameRequest {

// {session, character_id} of the session record, with the keys of extra added.
nlohmann::json body(const nlohmann::json& extra = nlohmann::json::object());
// Queues the request; the callback later receives the reply text.
void post(HttpCallback callback, const char* code, const nlohmann::json& extra = nlohmann::json::object());
// The decoded reply when its result is 0. Otherwise the code goes to the error table (whose 103 opens a
// spinner of its own for the reconnect) and gives none. With removeSpinner the waiting spinner goes
// first.
std::optional<nlohmann::json> accepted(const std::string& reply, bool removeSpinner = false);

}  // namespace gameRequest
