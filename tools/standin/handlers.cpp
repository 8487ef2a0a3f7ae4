#include "standin/handlers.h"

#include "game/define/requestState.h"

#include "standin/arena/arena.h"
#include "standin/detention/detention.h"
#include "standin/dungeon/dungeon.h"
#include "standin/family/family.h"
#include "standin/heroes/heroes.h"
#include "standin/home/home.h"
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
    if (ctx.userId.empty() || !ctx.players.gameUserExists(ctx.userId)) return fail(kParameterError);
    std::string key = randomToken();
    ctx.players.addPendingKey(ctx.userId, key, ctx.now);
    return json{{"result", 0}, {"name", key}};
}

// 100001: {user_id, session} with the login session the account service gave; opens a game session
// and, when the body was sealed with a pending key, puts that key in force.
json gameLogin(RequestContext& ctx) {
    if (!ctx.players.gameUserExists(ctx.userId) || idText(ctx.body.value("user_id", json())) != ctx.userId)
        return fail(kParameterError);
    if (!ctx.players.loginSessionMatches(ctx.userId, idText(ctx.body.value("session", json()))))
        return fail(kLoginRefused);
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
        return fail(kReconnectFailed);
    std::string session = p->newSession();
    ctx.players.save(*p);
    return json{{"result", 0}, {"session_key", session}};
}

// 110001: {session, character_name, partner_id, user_id}.
json createCharacter(RequestContext& ctx) {
    Player& p = *ctx.player;
    if (!p.characterId.empty()) return fail(kHasCharacter);
    if (!ctx.body.contains("character_name") || !ctx.body["character_name"].is_string()) return fail(kParameterError);
    std::string name = ctx.body["character_name"].get<std::string>();
    size_t len = utf8Length(name);
    if (len < 1 || len > 6) return fail(kNameLength);
    if (name.find_first_of(" \t\r\n|") != std::string::npos) return fail(kNameInvalid);
    // The channel is the one the account service knows the game user by, not what the body claims.
    p.partnerId = ctx.players.gameUserPartner(p.userId);
    p.careerId = heroes::kStartingHead;
    auto id = ctx.players.createCharacter(p, name, ctx.now);
    if (!id) return fail(kNameTaken);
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

// A request of the character's features (standin/heroes, standin/home): its level, strength and name
// live with the character here and go back to it after the request.
template <class Handle>
json characterRequest(RequestContext& ctx, Handle handle) {
    Player& p = *ctx.player;
    if (p.characterId.empty()) return fail(kNoCharacter);
    if (unlocks::lockedFunction(ctx.code, ctx.body, p.level)) return fail(kLocked);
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
    json out = handle(ctx.code, store, ch, ctx.body, ctx.now);
    p.characterName = ch.name;
    p.level = ch.level;
    p.energy = ch.energy;
    p.careerId = ch.icon;
    ctx.players.save(p);
    return out;
}

json heroesRequest(RequestContext& ctx) { return characterRequest(ctx, heroes::handle); }
json dungeonRequest(RequestContext& ctx) { return characterRequest(ctx, dungeon::handle); }
json familyRequest(RequestContext& ctx) { return characterRequest(ctx, family::handle); }
json detentionRequest(RequestContext& ctx) { return characterRequest(ctx, detention::handle); }
json arenaRequest(RequestContext& ctx) {
    int serverId = ctx.players.serverId();
    return characterRequest(
        ctx, [serverId](int code, Store& store, heroes::Character& ch, const json& body, std::int64_t now) {
            return arena::handle(code, store, ch, serverId, body, now);
        });
}
// A session without a character yet has no notices waiting; the other main-screen requests need one.
json homeRequest(RequestContext& ctx) {
    if (ctx.code == 250001 && ctx.player->characterId.empty()) return json{{"result", 0}, {"data_list", json::array()}};
    return characterRequest(ctx, home::handle);
}

}  // namespace

json runHandler(const HandlerInfo& info, RequestContext& ctx) {
    // A state-changing request names itself by its request id: sent again (its reply was lost, or a
    // stranger replays its bytes), it gets the first reply and changes nothing.
    std::string requestId;
    if (request::changesState(ctx.code) && ctx.body.is_object() && ctx.body.contains(request::kRequestIdKey)) {
        requestId = idText(ctx.body[request::kRequestIdKey]);
        if (requestId.empty() || requestId.size() > kMaxRequestIdLength) return fail(kParameterError);
    }
    Store::Transaction t(ctx.players.store());
    if (!requestId.empty())
        if (auto kept = ctx.players.keptReply(ctx.userId, requestId, ctx.now)) {
            if (kept->code != ctx.code) return fail(kParameterError);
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

const std::map<int, HandlerInfo>& handlers() {
    static const std::map<int, HandlerInfo> table = {
        {100000, {keyExchange, false}},    {100001, {gameLogin, false}},     {100002, {reconnect, false}},
        {110001, {createCharacter, true}}, {130008, {resumeStrength, true}},
    };
    static const std::map<int, HandlerInfo> all = [] {
        auto t = table;
        for (int code : heroes::codes()) t.emplace(code, HandlerInfo{heroesRequest, true});
        for (int code : home::codes()) t.emplace(code, HandlerInfo{homeRequest, true});
        for (int code : dungeon::codes()) t.emplace(code, HandlerInfo{dungeonRequest, true});
        for (int code : family::codes()) t.emplace(code, HandlerInfo{familyRequest, true});
        for (int code : detention::codes()) t.emplace(code, HandlerInfo{detentionRequest, true});
        for (int code : arena::codes()) t.emplace(code, HandlerInfo{arenaRequest, true});
        return t;
    }();
    return all;
}

}  // namespace standin
