// A feature of the stand-in game server (tools/standin/<feature>): the tables it keeps in the store and
// the requests it answers. Each feature gives its own `feature()`, and features.cpp lists it once;
// the store migrations and the handler table are built from that list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/handlers.h"
#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {

struct Feature {
    const char* name = "";
    bool (*migrate)(Store& store, std::string& error) = nullptr;  // null: keeps no tables of its own
    std::vector<int> codes;                                       // request::codeOf of each request answered
    Handler handler;
    std::vector<int> sessionless = {};  // those of codes answered before the sender has a game session
};

// A request of a character's feature. The handler is given the character; its name, level, strength
// and head go back to the character's row afterwards. A sender without a character is refused.
using CharacterHandle = std::function<nlohmann::json(RequestContext& ctx, heroes::Character& character)>;
Handler characterHandler(CharacterHandle handle);

// The session requests: key exchange, game login, reconnect, creation and strength (handlers.cpp).
const Feature& sessionFeature();

// Every feature, in migration order.
const std::vector<const Feature*>& features();
// The account and player tables, then every feature's, each as far as the database has not seen yet.
bool migrateAll(Store& store, std::string& error);

}  // namespace standin
