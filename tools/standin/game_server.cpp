/*
 * Answers the game client's six-digit POST requests and, once enableControl() has run, the control
 * endpoints with which tests inject faults, move the clock and edit characters. A game request is
 * counted, opened with the player's key, offered to the fault table, checked for a session and run
 * through runHandler, and its reply is sealed with the key that opened the body. The store's lock
 * guards the players and statsMutex_ the request records; where both are held the store's lock
 * comes first, so code holding statsMutex_ must not wait for the store.
 */
#include "standin/game_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "native/wire/cipher.h"
#include "standin/commerce/commerce.h"
#include "standin/fields.h"
#include "standin/handlers.h"
#include "standin/heroes/heroes.h"
#include "standin/home/home.h"
#include "standin/mail/mail.h"
#include "standin/service.h"

namespace standin {

namespace {

using nlohmann::json;

// "user_id=77" (other fields ignored) → "77".
std::string formUserId(const std::string& body) {
    // Splits at each '&' and returns the first match as it stands, without percent-decoding. In
    // "a=1&user_id=77" the first pair ends at 3, the second runs from 4 to 14, and dropping its
    // 8-character prefix leaves "77". After the last pair start becomes size + 1, which ends the
    // loop, also for an empty body.
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        if (pair.rfind("user_id=", 0) == 0) return pair.substr(8);
        start = end + 1;
    }
    return "";
}

// Accepts 1 to 20 ASCII digits. The id stays text, so leading zeros are kept and a long id cannot
// overflow.
bool isDecimal(const std::string& s) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// settings and faults are kept as references and must outlive the server. Only the game route is
// registered here; the control routes wait for enableControl().
GameServer::GameServer(const Settings& settings, FaultTable& faults, Store& store, int serverId)
    : HttpService("game server"), settings_(settings), faults_(faults), players_(store, serverId) {
    install();
}

GameServer::~GameServer() = default;

// Registers the one route that serves every game request code. Its handler takes the store's lock
// twice, once to open the body and once to run the request, and lets go of it in between.
void GameServer::install() {
    server_->Post(R"(/(\d{6}))", [this](const httplib::Request& req, httplib::Response& res) {
        int now = ++concurrent_;
        // Raises the recorded maximum without a lock. With now = 3 and seen = 2 it stores 3; if
        // another thread stored 4 first, the exchange fails, seen becomes 4 and the loop stops.
        for (int seen = maxConcurrent_.load(); now > seen && !maxConcurrent_.compare_exchange_weak(seen, now);) {}
        // Its destructor takes the request off the count on every way out, early returns and
        // exceptions included.
        struct Leave {
            std::atomic<int>& c;
            ~Leave() { --c; }
        } leave{concurrent_};

        // The route matched exactly six digits, so the conversion can neither fail nor overflow an
        // int.
        int code = std::stoi(req.matches[1]);
        {
            std::lock_guard lock(statsMutex_);
            ++counts_[code];
            // Replaces the previous record of this code. The plain text stays empty until the body
            // has been opened, so after a cipher failure the record shows the wire bytes alone.
            last_[code] = Last{req.body, "", req.get_header_value(wire::kGameUserHeader)};
        }
        bool ciphered = code != request::codeOf(g_C2G_REQ_GET_ENCRPTY_KEY);
        // The time is read once, so the age of pending keys and the handler's own rules are judged
        // by the same second.
        RequestContext ctx{code, "", "", json(), players_, settings_, unixNow() + clockOffset_.load(), nullptr, ""};
        // Stays empty until a key has opened the body; reply reads it to decide whether to seal.
        std::optional<wire::CipherKey> key;

        // Captures key by reference, so a key found later applies to replies made after it. The
        // key exchange and a cipher failure leave it unset and are answered in plain JSON.
        auto reply = [&](int status, const std::string& text) {
            std::string out = key ? wire::sealBody(*key, text) : text;
            res.status = status;
            res.set_content(out, key ? "text/plain" : "application/json");
        };

        {
            // This lock ends with the block, before a fault is applied, so another request may
            // change the player before the handler runs.
            auto lock = players_.store().lock();
            if (!ciphered) {
                ctx.rawBody = req.body;
                {
                    std::lock_guard stats(statsMutex_);
                    last_[code].plain = ctx.rawBody;
                }
                ctx.userId = formUserId(req.body);
                // An id that is not decimal is treated as missing, which keyExchange answers with
                // a parameter error.
                if (!isDecimal(ctx.userId)) ctx.userId.clear();
            } else {
                // The header only claims who is sending. The id goes into the derived key, so the
                // claim is tested by opening the body.
                ctx.userId = req.get_header_value(wire::kGameUserHeader);
                auto p = ctx.players.find(ctx.userId);
                std::optional<std::string> plain;
                // Sets key only when the body opens, so the reply is sealed with the very key the
                // client used.
                auto tryKey = [&](const std::string& text) {
                    auto k = wire::deriveKey(text, ctx.userId);
                    plain = wire::openBody(k, req.body);
                    if (plain) key = k;
                    return plain.has_value();
                };
                // The key in force is tried first. A login sealed with it leaves ctx.pendingKey
                // empty, and gameLogin then keeps the player's present key.
                if (p && !p->keyText.empty()) tryKey(p->keyText);
                // A key from a key exchange serves the game login that puts it in force, and nothing else.
                if (!plain && code == request::codeOf(g_C2G_REQ_LOGININ_GAME))
                    for (const auto& pending : ctx.players.pendingKeys(ctx.userId, ctx.now))
                        if (tryKey(pending)) {
                            // gameLogin makes this the key in force only after the login session
                            // has matched; until then the old key stays.
                            ctx.pendingKey = pending;
                            break;
                        }
                // No key opened the body, so the request ends here with neither a fault taken nor
                // a handler run, though it has been counted.
                if (!plain) {
                    ++cipherFailures_;
                    std::fprintf(stderr, "standin: request %d: body fails the cipher check\n", code);
                    reply(400, R"({"result":101,"error":"cipher"})");
                    return;
                }
                ctx.rawBody = std::move(*plain);
                {
                    std::lock_guard stats(statsMutex_);
                    // Recorded before parsing, so that text which is not valid JSON can still be
                    // looked at through the control endpoint.
                    last_[code].plain = ctx.rawBody;
                }
                // With exceptions off, malformed text gives a discarded value, which is not an
                // object and is refused by the next check.
                ctx.body = json::parse(ctx.rawBody, nullptr, false);
                // Negative numbers are refused here for every ciphered code, before a handler can
                // use one as a count or a price.
                if (!ctx.body.is_object() || fields::hasNegativeNumber(ctx.body)) {
                    reply(200, json{{"result", result::kParameterError}}.dump());
                    return;
                }
            }
        }

        auto answer = [&](const std::string& text) { reply(200, text); };
        // Requests refused above do not reach this call, so they take no fault from the table.
        auto fault = faults_.take(code);
        // A fault of this kind that answers the request ends it before the handler, leaving the
        // player's state untouched. When applyFault returns false the request carries on.
        if (fault && !fault->afterHandler && applyFault(*fault, res, answer)) return;
        // A fault after the handler: the request is applied and its reply lost on the way.
        auto lose = [&] { return fault && fault->afterHandler && applyFault(*fault, res, answer); };

        // Held to the end of the request, so that the session check and the handler see the same
        // state.
        auto lock = players_.store().lock();
        const auto& table = handlers();
        auto it = table.find(code);
        // ctx.player points into this variable, so it has to outlive the handler call.
        std::optional<Player> sender;
        // Codes without a handler still need a valid session, as on a real server.
        if (it == table.end() || it->second.needsSession) {
            // Read again rather than reused from the cipher step, because the lock was released in
            // between and another login may have replaced the session.
            sender = ctx.players.find(ctx.userId);
            if (!sender || !sender->hasSession(idText(ctx.body.value("session", json())))) {
                reply(200, json{{"result", result::kSessionExpired}}.dump());
                return;
            }
            ctx.player = &*sender;
        }
        if (it == table.end()) {
            std::fprintf(stderr, "standin: request %d has no handler yet, answered {\"result\":0}\n", code);
            reply(200, R"({"result":0})");
            return;
        }
        try {
            // runHandler has committed by the time it returns, so a reply lost below does not undo
            // the work. A client repeating a state-changing request with the same request id gets
            // the kept reply instead of a second effect.
            std::string text = runHandler(it->second, ctx).dump();
            if (!lose()) reply(200, text);
        } catch (const StoreError& e) {
            std::fprintf(stderr, "standin: request %d failed in the store: %s\n", code, e.what());
            // The exception left runHandler before its commit, so nothing of the request is kept.
            reply(500, R"({"result":999})");
        }
    });
}

void GameServer::enableControl() {
    // The routes capture this by value, because they go on running after enableControl() has
    // returned.
    auto refuse = [](httplib::Response& res, const std::string& why) {
        res.status = 400;
        res.set_content(json{{"ok", false}, {"error", why}}.dump(), "application/json");
    };
    server_->Post("/_control/fault", [this, refuse](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        // Malformed JSON arrives as a discarded value, so the parser can report it through why
        // like a wrong field.
        auto parsed = parseFaultJson(json::parse(req.body, nullptr, false), &why);
        if (!parsed) return refuse(res, why);
        faults_.set(parsed->first, parsed->second);
        res.set_content(R"({"ok":true})", "application/json");
    });

    server_->Post("/_control/marquee", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        // A missing field or one that is not an integer falls back to the default: "repeats":"3"
        // counts as 1, not 3.
        auto number = [&j](const char* key, std::int64_t def) {
            auto it = j.is_object() ? j.find(key) : j.end();
            return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : def;
        };
        bool ok = false;
        if (j.is_object() && j.contains("text") && j["text"].is_string()) {
            auto lock = players_.store().lock();
            ok = home::announce(players_.store(), number("start", unixNow()), number("repeats", 1),
                                number("interval", 0), j["text"].get<std::string>());
        }
        res.status = ok ? 200 : 400;
        res.set_content(ok ? R"({"ok":true})" : R"({"ok":false})", "application/json");
    });

    server_->Post("/_control/clear", [this, refuse](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        std::optional<int> code;
        if (!parseClearJson(json::parse(req.body, nullptr, false), code, &why)) return refuse(res, why);
        // A body that names no code clears the faults of every code.
        if (code)
            faults_.clear(*code);
        else
            faults_.clearAll();
        res.set_content(R"({"ok":true})", "application/json");
    });

    // The game server's clock from now on: {"now": Unix seconds}.
    server_->Post("/_control/clock", [this, refuse](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        if (!j.is_object() || !j.value("now", json()).is_number_integer()) return refuse(res, "now: Unix seconds");
        // Stores the distance from the wall clock, so time keeps running: set to 4600 at wall time
        // 1000, the offset is 3600 and requests at 1010 see 4610. A second call replaces the
        // offset and does not add to it.
        clockOffset_ = j["now"].get<std::int64_t>() - unixNow();
        res.set_content(R"({"ok":true})", "application/json");
    });

    server_->Get("/_control/stats", [this](const httplib::Request&, httplib::Response& res) {
        json counts = json::object();
        {
            // The lock covers only the counts. The two other figures are atomics read afterwards,
            // so under load the three need not describe the same instant.
            std::lock_guard lock(statsMutex_);
            for (auto& [code, n] : counts_) counts[std::to_string(code)] = n;
        }
        json j{
            {"requests", counts}, {"maxConcurrent", maxConcurrent_.load()}, {"cipherFailures", cipherFailures_.load()}};
        res.set_content(j.dump(), "application/json");
    });

    // Account experience for a character, in place of the fight results that earn it.
    server_->Post("/_control/grant", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        bool ok = false;
        // The object test must come first, since value() throws on other JSON types. The edits
        // below follow this pattern: check the types, take the store's lock, and answer 400 when a
        // check or the edit itself fails.
        if (j.is_object() && j.value("character_id", json()).is_string() &&
            j.value("char_exp", json()).is_number_integer()) {
            auto lock = players_.store().lock();
            ok = heroes::grantExperience(players_.store(), j["character_id"].get<std::string>(),
                                         j["char_exp"].get<std::int64_t>());
        }
        res.status = ok ? 200 : 400;
        res.set_content(json{{"ok", ok}}.dump(), "application/json");
    });

    // The VIP level of a character, in place of the recharges that raise it.
    server_->Post("/_control/vip", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        bool ok = false;
        if (j.is_object() && j.value("character_id", json()).is_string() &&
            j.value("vip_level", json()).is_number_integer()) {
            // This change does not go through runHandler, so the lock taken here is what keeps it
            // from mixing with a game request.
            auto lock = players_.store().lock();
            ok = heroes::setVipLevel(players_.store(), j["character_id"].get<std::string>(),
                                     j["vip_level"].get<std::int64_t>());
        }
        res.status = ok ? 200 : 400;
        res.set_content(json{{"ok", ok}}.dump(), "application/json");
    });

    // A hero's star grade and a character's diamonds, in place of the play that earns them.
    server_->Post("/_control/hero", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        bool ok = false;
        // All three fields are required; a fractional star such as 3.0 is not an integer to the
        // JSON library and is refused.
        if (j.is_object() && j.value("character_id", json()).is_string() &&
            j.value("career_id", json()).is_number_integer() && j.value("star", json()).is_number_integer()) {
            auto lock = players_.store().lock();
            ok = heroes::setHeroStar(players_.store(), j["character_id"].get<std::string>(),
                                     j["career_id"].get<std::int64_t>(), j["star"].get<std::int64_t>());
        }
        res.status = ok ? 200 : 400;
        res.set_content(json{{"ok", ok}}.dump(), "application/json");
    });
    server_->Post("/_control/diamonds", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        bool ok = false;
        if (j.is_object() && j.value("character_id", json()).is_string() &&
            j.value("diamonds", json()).is_number_integer()) {
            // Taken only once the fields have passed, so a malformed body does not wait for the
            // store.
            auto lock = players_.store().lock();
            ok = heroes::grantDiamonds(players_.store(), j["character_id"].get<std::string>(),
                                       j["diamonds"].get<std::int64_t>());
        }
        res.status = ok ? 200 : 400;
        res.set_content(json{{"ok", ok}}.dump(), "application/json");
    });

    server_->Post("/_control/coin", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        bool ok = false;
        if (j.is_object() && j.value("character_id", json()).is_string() &&
            j.value("money", json()).is_number_integer()) {
            auto lock = players_.store().lock();
            ok =
                heroes::setCoin(players_.store(), j["character_id"].get<std::string>(), j["money"].get<std::int64_t>());
        }
        res.status = ok ? 200 : 400;
        res.set_content(json{{"ok", ok}}.dump(), "application/json");
    });

    // A mail from the server to a character: {"character_id":"..","title":..,"content":..,
    // "attachments":[[item or currency id, count],...]}; answers the new mail's id.
    server_->Post("/_control/mail", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        // Zero stands for no mail sent, whether the body was malformed or mail::send returned 0;
        // both are answered 400.
        std::int64_t id = 0;
        // Gives an empty text for a missing or non-string field, so content may be left out while
        // title may not.
        auto textOf = [&j](const char* key) {
            return j.value(key, json()).is_string() ? j[key].get<std::string>() : "";
        };
        if (j.is_object() && j.value("character_id", json()).is_string() && j.value("title", json()).is_string()) {
            std::vector<std::pair<std::int64_t, std::int64_t>> attachments;
            bool wellFormed = true;
            // An absent list means no attachments. A plain string or number is visited once as its
            // own element, fails the array test and is refused.
            for (const auto& a : j.value("attachments", json::array())) {
                if (!a.is_array() || a.size() != 2 || !a[0].is_number_integer() || !a[1].is_number_integer()) {
                    // One bad entry refuses the whole mail, so a character does not receive part
                    // of the attachments.
                    wellFormed = false;
                    break;
                }
                attachments.emplace_back(a[0].get<std::int64_t>(), a[1].get<std::int64_t>());
            }
            auto lock = players_.store().lock();
            if (wellFormed)
                id = mail::send(players_.store(), j["character_id"].get<std::string>(), textOf("title"),
                                textOf("content"), attachments, unixNow() + clockOffset_.load());
        }
        res.status = id != 0 ? 200 : 400;
        res.set_content(json{{"ok", id != 0}, {"mail_id", id}}.dump(), "application/json");
    });

    // The channel's notice that an order was paid.
    server_->Post("/_control/pay", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = json::parse(req.body, nullptr, false);
        bool ok = false;
        // An order_id of another type is refused here, because value() with a string default would
        // throw on it. An absent one is passed to payOrder as an empty text.
        if (j.is_object() && j.value("character_id", json()).is_string() &&
            (!j.contains("order_id") || j["order_id"].is_string())) {
            auto lock = players_.store().lock();
            ok = commerce::payOrder(players_.store(), j["character_id"].get<std::string>(),
                                    j.value("order_id", std::string()), unixNow() + clockOffset_.load());
        }
        res.status = ok ? 200 : 400;
        res.set_content(json{{"ok", ok}}.dump(), "application/json");
    });

    server_->Get("/_control/last", [this](const httplib::Request& req, httplib::Response& res) {
        // A missing or non-numeric code becomes 0, which is answered 404 unless /000000 itself was
        // requested.
        int code = std::atoi(req.get_param_value("code").c_str());
        // Held until the reply is built, since the iterator points into a record that a new
        // request of the same code would overwrite.
        std::lock_guard lock(statsMutex_);
        auto it = last_.find(code);
        if (it == last_.end()) {
            res.status = 404;
            res.set_content(R"({"ok":false})", "application/json");
            return;
        }
        json j{{"wire", it->second.wire}, {"plain", it->second.plain}, {"userHeader", it->second.userHeader}};
        // Ciphered bytes need not be valid UTF-8, and a strict dump would throw on them. Invalid
        // sequences are replaced, so the wire text shown can differ from the bytes received.
        res.set_content(j.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
    });
}

}  // namespace standin
