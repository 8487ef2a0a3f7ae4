// The request helper: every game-server request pair is declared once, as its code and whether the
// waiting spinner shows while it runs, and goes through here.
//
//     constexpr request::Pair kSellItem{g_C2G_REQ_SELL_BAG_ITEM, true};
//     request::send(kSellItem, {{"item_pos", pos}}, [](const nlohmann::json& data) { ... }, self);
//
// The helper opens the spinner before the request and removes it when the reply arrives, decodes the
// reply once, hands the handler the accepted reply's `data`, sends a refusal through the result-code
// table (103 takes the reconnect road there) and drops the reply of a screen that has gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/common/http.h"
#include "game/common/toolJson.h"

namespace request {

struct Pair {
    const char* code;
    bool spinner = false;  // the waiting spinner opens with the request and goes with its reply
    // The reply leaves the spinner open for whoever goes on: the next request of its chain, whose
    // reply removes it, or the screen that asked, once it has read the reply.
    bool spinnerStays = false;
};

// Whose reply it is: a reply whose owner has gone changes nothing. No owner: the reply always counts.
class Owner {
public:
    Owner() = default;
    template <class T>
    Owner(const std::shared_ptr<T>& owner) : owner_(owner), set_(true) {}  // NOLINT: an owner reads as one
    bool gone() const { return set_ && owner_.expired(); }

private:
    std::weak_ptr<const void> owner_;
    bool set_ = false;
};

// The accepted reply's `data`; an empty object when the reply has none.
using Handler = std::function<void(const nlohmann::json& data)>;
// A refused reply's result code, after the code table has shown it (-1: failed in transport).
using Refused = std::function<void(int code)>;

// Sends the pair with the session, the character id and the keys of body.
void send(const Pair& pair, const nlohmann::json& body, Handler onData, const Owner& owner = {},
          Refused onRefused = {});

// The same road for the request and process functions that hand the reply text on: post opens the
// pair's spinner and queues the request; accepted removes the spinner, decodes the reply and gives the
// whole reply when its result is 0, or routes the refusal and gives none.
void post(const Pair& pair, HttpCallback callback, nlohmann::json body = nlohmann::json::object());
// The same with a flat body written directly, for requests sent every battle.
void postFlat(const Pair& pair, HttpCallback callback, tool::FlatRecord body);
std::optional<nlohmann::json> accepted(const Pair& pair, const std::string& reply);
// The same, telling the reply's result code as well (the caller branches on a refusal's code).
std::optional<nlohmann::json> accepted(const Pair& pair, const std::string& reply, int& result);
// The `data` of an accepted reply; an empty object when absent or no object.
const nlohmann::json& dataOf(const nlohmann::json& reply);

// Sends what `send` sends without the spinners of its pairs, and their replies leave the spinner that
// stands alone: for reads the player did not ask for, made behind what the screen shows.
void quietly(const std::function<void()>& send);

}  // namespace request
