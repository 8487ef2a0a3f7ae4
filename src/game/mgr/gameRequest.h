// The frame of a game-server request: a POST to the selected server's
// address followed by the six-digit code, with a JSON body that carries the session and the character
// id of the session record besides the request's own keys.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/common/http.h"
#include "game/common/toolJson.h"

namespace gameRequest {

// {session, character_id} of the session record, with the keys of extra added (a key of extra wins).
nlohmann::json body(nlohmann::json extra = nlohmann::json::object());
// extra with the game user id as `user_id`, which the friend, chat and game-mode requests carry.
nlohmann::json withUserId(nlohmann::json extra = nlohmann::json::object());
// Queues the request; the callback later receives the reply text.
void post(HttpCallback callback, const char* code, nlohmann::json extra = nlohmann::json::object());
// The same with a flat body written directly (the same text as the JSON form of the same keys).
void postFlat(HttpCallback callback, const char* code, tool::FlatRecord extra);

}  // namespace gameRequest
