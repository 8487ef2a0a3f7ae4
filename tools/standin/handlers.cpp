#include "standin/handlers.h"

#include <algorithm>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/feature.h"
#include "standin/heroes/heroes.h"
#include "standin/unlocks.h"

namespace standin {

namespace {

using nlohmann::json;

json fail(int code) { return json{{"result", code}}; }

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// 100000: form body "user_id=N" of a game user the account service knows; the reply names a new key.
// The key is pending: the one in force and the game session stay until a game login sealed with the
// new key shows the login session (gameLogin), so that nobody takes a player's session by asking.
json keyExchange(RequestContext& ctx) {
    if (ctx.userId.empty() || !ctx.players.gameUserExists(ctx.userId)) return fail(result::kParameterError);
    std::string key = randomToken();
    ctx.players.addPendingKey(ctx.userId, key, ctx.now);
    return json{{"result", 0}, {"name", key}};
}

// 100001: {user_id, session} with the login session the account service gave; opens a game session
// and, when the body was sealed with a pending key, puts that key in force.
json gameLogin(RequestContext& ctx) {
    if (!ctx.players.gameUserExists(ctx.userId) || idText(ctx.body.value("user_id", json())) != ctx.userId)
        return fail(result::kParameterError);
    if (!ctx.players.loginSessionMatches(ctx.userId, idText(ctx.body.value("session", json()))))
        return fail(result::kIllegalRequest);
    Player p = ctx.players.load(ctx.userId);
    if (!ctx.pendingKey.empty()) {
        p.keyText = ctx.pendingKey;
        ctx.players.clearPendingKeys(ctx.userId);
    }
    std::string session = p.newSession();
    ctx.players.save(p);
    return json{{"result", 0}, {"session_key", session}};
}

// 100002: {session, character_id}: the game session that was refused as expired, and its character;
// a new game session for the same character. A session other than the last one issued (another
// login has replaced it) is refused.
json reconnect(RequestContext& ctx) {
    auto p = ctx.players.find(ctx.userId);
    if (!p || p->characterId.empty() || idText(ctx.body.value("character_id", json())) != p->characterId ||
        !p->hasSession(idText(ctx.body.value("session", json()))))
        return fail(result::kReconnectFailed);
    std::string session = p->newSession();
    ctx.players.save(*p);
    return json{{"result", 0}, {"session_key", session}};
}

// 110001: {session, character_name, partner_id, user_id}.
json createCharacter(RequestContext& ctx) {
    Player& p = *ctx.player;
    if (!p.characterId.empty()) return fail(result::kHasCharacter);
    if (!ctx.body.contains("character_name") || !ctx.body["character_name"].is_string())
        return fail(result::kParameterError);
    std::string name = ctx.body["character_name"].get<std::string>();
    size_t len = utf8Length(name);
    if (len < 1 || len > 6) return fail(result::kNameLength);
    if (name.find_first_of(" \t\r\n|") != std::string::npos) return fail(result::kNameNotAllowed);
    // The channel is the one the account service knows the game user by, not what the body claims.
    p.partnerId = ctx.players.gameUserPartner(p.userId);
    p.careerId = heroes::kStartingHead;
    auto id = ctx.players.createCharacter(p, name, ctx.now);
    if (!id) return fail(result::kNameTaken);
    return json{{"result", 0}, {"character_id", *id}};
}

// 130008: strength regenerates one point per 301 seconds up to the cap.
json resumeStrength(RequestContext& ctx) {
    Player& p = *ctx.player;
    if (p.lastResume == 0) p.lastResume = ctx.now;
    std::int64_t steps = (ctx.now - p.lastResume) / kStrengthPeriod;
    if (steps > 0) {
        p.lastResume += steps * kStrengthPeriod;
        if (p.energy < kStrengthCap) p.energy = int(std::min<std::int64_t>(kStrengthCap, p.energy + steps));
    }
    ctx.players.save(p);
    return json{{"result", 0}, {"data", {{"time", p.lastResume}, {"sys_time", ctx.now}, {"energy", p.energy}}}};
}

json session(RequestContext& ctx) {
    switch (ctx.code) {
        case request::codeOf(g_C2G_REQ_GET_ENCRPTY_KEY): return keyExchange(ctx);
        case request::codeOf(g_C2G_REQ_LOGININ_GAME): return gameLogin(ctx);
        case request::codeOf(g_C2G_REQ_RECONNECT_GAME): return reconnect(ctx);
        case request::codeOf(g_C2G_REQ_CREATE_CHARACTER): return createCharacter(ctx);
        default: return resumeStrength(ctx);
    }
}

}  // namespace

json runHandler(const HandlerInfo& info, RequestContext& ctx) {
    // A state-changing request names itself by its request id: sent again (its reply was lost, or a
    // stranger replays its bytes), it gets the first reply and changes nothing.
    std::string requestId;
    if (request::changesState(ctx.code) && ctx.body.is_object() && ctx.body.contains(request::kRequestIdKey)) {
        requestId = idText(ctx.body[request::kRequestIdKey]);
        if (requestId.empty() || requestId.size() > kMaxRequestIdLength) return fail(result::kParameterError);
    }
    Store::Transaction t(ctx.players.store());
    if (!requestId.empty())
        if (auto kept = ctx.players.keptReply(ctx.userId, requestId, ctx.now)) {
            if (kept->code != ctx.code) return fail(result::kParameterError);
            json first = json::parse(kept->reply, nullptr, false);
            if (first.is_object()) return first;
        }
    json reply = info.handler(ctx);
    if (!requestId.empty()) ctx.players.keepReply(ctx.userId, requestId, {ctx.code, reply.dump()}, ctx.now);
    t.commit();
    return reply;
}

std::string idText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return "";
}

// The session: key exchange, game login, reconnect, the character's creation and its strength.
const Feature& sessionFeature() {
    static const Feature f{"session",
                           PlayerStore::migrate,
                           {request::codeOf(g_C2G_REQ_GET_ENCRPTY_KEY), request::codeOf(g_C2G_REQ_LOGININ_GAME),
                            request::codeOf(g_C2G_REQ_RECONNECT_GAME), request::codeOf(g_C2G_REQ_CREATE_CHARACTER),
                            request::codeOf(g_C2G_REQ_RESUME_STRENGTH)},
                           session,
                           {request::codeOf(g_C2G_REQ_GET_ENCRPTY_KEY), request::codeOf(g_C2G_REQ_LOGININ_GAME),
                            request::codeOf(g_C2G_REQ_RECONNECT_GAME)}};
    return f;
}

Handler characterHandler(CharacterHandle handle) {
    return [handle = std::move(handle)](RequestContext& ctx) {
        Player& p = *ctx.player;
        if (p.characterId.empty()) return fail(result::kNoSuchCharacter);
        if (unlocks::lockedFunction(ctx.code, ctx.body, p.level)) return fail(result::kIllegalRequest);
        Store& store = ctx.players.store();
        int serverId = ctx.players.serverId();
        heroes::Character ch{p.characterId,
                             p.characterName,
                             p.level,
                             p.energy,
                             p.careerId,
                             p.partnerId,
                             [&store, serverId, &p](const std::string& name) {
                                 return !store
                                             .query(
                                                 "SELECT 1 FROM characters WHERE server_id = ?1 AND name = ?2 AND "
                                                 "character_id <> ?3",
                                                 {std::int64_t(serverId), name, p.characterId})
                                             .empty();
                             }};
        json out = handle(ctx, ch);
        p.characterName = ch.name;
        p.level = ch.level;
        p.energy = ch.energy;
        p.careerId = ch.icon;
        ctx.players.save(p);
        return out;
    };
}

const std::map<int, HandlerInfo>& handlers() {
    static const std::map<int, HandlerInfo> all = [] {
        std::map<int, HandlerInfo> t;
        for (const Feature* f : features())
            for (int code : f->codes) {
                bool sessionless =
                    std::find(f->sessionless.begin(), f->sessionless.end(), code) != f->sessionless.end();
                t.emplace(code, HandlerInfo{f->handler, !sessionless});
            }
        return t;
    }();
    return all;
}

}  // namespace standin
