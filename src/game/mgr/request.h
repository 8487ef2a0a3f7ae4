// The request helper: every game-server request goes through here with its row of the request pairs
// (game/define/requestPairs.h).
//
//     request::send(request::pairOf(g_C2G_REQ_SELL_BAG_ITEM), {{"item_pos", pos}}, self,
//                   [](const nlohmann::json& reply) { ... });
//
// The helper opens the spinner before the request and removes it when the reply arrives, decodes the
// reply once, hands the handler what the pair's row names of an accepted reply, sends a refusal through the result-code
// table (103 takes the reconnect road there) and drops the reply of a screen that has gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/common/http.h"
#include "game/common/replyHandlers.h"
#include "game/common/toolJson.h"
#include "game/define/requestPairs.h"

namespace request {

// Whose reply it is: a reply whose owner has gone changes nothing. No owner: the reply always counts.
class Owner {
public:
    Owner() = default;
    template <class T>
    Owner(const std::shared_ptr<T>& owner) : owner_(owner), set_(true) {}  // NOLINT: an owner reads as one
    bool gone() const { return set_ && owner_.expired(); }
    // fn, made to do nothing once the owner has gone: what the screen does with a reply, apart from
    // what the model takes from it whoever asked.
    template <class F>
    auto guard(F fn) const {
        return [owner = *this, fn = std::move(fn)](auto&&... args) {
            if (!owner.gone()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::weak_ptr<const void> owner_;
    bool set_ = false;
};

// Sends the pair's request with the session, the character id and the keys of body; opens and removes
// the pair's spinner. A reply whose owner has gone changes nothing; its spinner still goes. A refusal
// with ownCode (when not 0) is not shown: it goes to onRefused alone, whose sender handles it.
void send(const Pair& pair, nlohmann::json body, const Owner& owner, Handler onReply, Refused onRefused = {},
          int ownCode = 0);

// Logs a reply of the code that does not have its shape.
void malformed(const char* code);
// The same for an accepted reply that a process function cannot read: logged, and the code table's
// message for an unknown error shown, so the player is not left without a word.
void unreadable(const Pair& pair);

// The same with a typed reply: `Reply::read(payload)` gives it, or none when the reply does not have
// its shape, which is logged and counts as a refusal of -1.
template <class Reply>
void send(const Pair& pair, nlohmann::json body, const Owner& owner, std::function<void(const Reply&)> onReply,
          Refused onRefused = {}, int ownCode = 0) {
    send(
        pair, std::move(body), owner,
        [code = pair.code, onReply = std::move(onReply), onRefused](const nlohmann::json& payload) {
            std::optional<Reply> reply = Reply::read(payload);
            if (!reply) {
                malformed(code);
                if (onRefused) onRefused(-1);
                return;
            }
            if (onReply) onReply(*reply);
        },
        onRefused, ownCode);
}

// What a manager's caller is told once the manager has taken an accepted reply.
using Done = std::function<void()>;

// The road of a manager's request: an accepted reply of the pair's shape goes to `take`, which changes
// the manager's state whoever asked, and then onAccepted runs; a refusal or a reply of the wrong shape
// changes nothing and reaches onRefused (ownCode, when not 0, without the code table's toast).
template <class Reply>
void sendFor(const Pair& pair, nlohmann::json body, std::function<void(const Reply&)> take, Done onAccepted = {},
             Refused onRefused = {}, int ownCode = 0) {
    send<Reply>(
        pair, std::move(body), {},
        [take = std::move(take), onAccepted = std::move(onAccepted)](const Reply& reply) {
            take(reply);
            if (onAccepted) onAccepted();
        },
        std::move(onRefused), ownCode);
}
// The same for a reply of which the manager reads nothing but its acceptance.
void sendFor(const Pair& pair, nlohmann::json body, std::function<void()> take, Done onAccepted = {},
             Refused onRefused = {});

// What the pair's handler is given of an accepted reply.
const nlohmann::json& payloadOf(const Pair& pair, const nlohmann::json& reply);

// The same road for the request and process functions that hand the reply text on: post opens the
// pair's spinner and queues the request; accepted removes the spinner, decodes the reply and gives the
// whole reply when its result is 0, or routes the refusal and gives none.
void post(const Pair& pair, HttpCallback callback, nlohmann::json body = nlohmann::json::object());
// The same with a flat body written directly, for requests sent every battle.
void postFlat(const Pair& pair, HttpCallback callback, tool::FlatRecord body);
std::optional<nlohmann::json> accepted(const Pair& pair, const std::string& reply);
// The same, telling the reply's result code as well (the caller branches on a refusal's code).
std::optional<nlohmann::json> accepted(const Pair& pair, const std::string& reply, int& result);
// The accepted reply read as `Reply::read(reply, extra...)`: none after a refusal, and none (logged and
// shown as unreadable) for a reply without its shape.
template <class Reply, class... Extra>
std::optional<Reply> acceptedAs(const Pair& pair, const std::string& reply, const Extra&... extra) {
    auto j = accepted(pair, reply);
    if (!j) return std::nullopt;
    std::optional<Reply> r = Reply::read(*j, extra...);
    if (!r) unreadable(pair);
    return r;
}
// The `data` of an accepted reply; an empty object when absent or no object.
const nlohmann::json& dataOf(const nlohmann::json& reply);

// Sends what `send` sends without the spinners of its pairs, and their replies leave the spinner that
// stands alone: for reads the player did not ask for, made behind what the screen shows.
void quietly(const std::function<void()>& send);

}  // namespace request
