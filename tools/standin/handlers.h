// The game server's request handlers, one per request code. A handler gets the decoded request and the
// player it came from and returns the reply object. Codes without a handler are answered {"result":0}
// (after the session check)
// and logged, so handlers are added here one request at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/players.h"
#include "standin/settings.h"

namespace standin {

struct RequestContext {
    int code = 0;
    std::string userId;    // from the cipher header, or the key exchange's form body
    std::string rawBody;   // deciphered body text
    nlohmann::json body;   // the body as JSON (null for the key exchange)
    PlayerStore& players;  // this game server's players; players.store() is the whole store
    const Settings& settings;
    std::int64_t now = 0;      // Unix seconds
    Player* player = nullptr;  // the sender, for handlers that need a session; saved by the handler
    std::string pendingKey;    // the game login only: the pending key its body was sealed with, if any
};

using Handler = std::function<nlohmann::json(RequestContext&)>;

struct HandlerInfo {
    Handler handler;
    bool needsSession = true;  // the body's `session` must be the player's game session
};

// Result codes the handlers answer.

// The handler table.
const std::map<int, HandlerInfo>& handlers();
// Runs a handler as one transaction: everything it changes (the character row and its feature's
// state) is kept together or not at all. A StoreError leaves the store as it was and goes on.
nlohmann::json runHandler(const HandlerInfo& info, RequestContext& ctx);

// Text of a JSON value that may be a number or a string ("" for anything else).
std::string idText(const nlohmann::json& v);

}  // namespace standin
