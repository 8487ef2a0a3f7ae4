#include "standin/players.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "native/wire/digest.h"

namespace standin {

namespace {

std::optional<std::int64_t> toId(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::string hexText(const unsigned char* p, size_t n) { return wire::hexLower(p, n); }

std::string randomToken() {
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1) throw StoreError("no random bytes");
    return hexText(raw, sizeof raw);
}

std::string tokenDigest(const std::string& token) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(token.data(), token.size(), md, &n, EVP_sha256(), nullptr);
    return hexText(md, n);
}

bool Player::hasSession(const std::string& session) const {
    if (session.empty() || sessionDigest.empty()) return false;
    std::string d = tokenDigest(session);
    return d.size() == sessionDigest.size() && CRYPTO_memcmp(d.data(), sessionDigest.data(), d.size()) == 0;
}

std::string Player::newSession() {
    std::string s = randomToken();
    sessionDigest = tokenDigest(s);
    return s;
}

PlayerStore::PlayerStore(Store& store, int serverId) : store_(store), serverId_(serverId) {}

bool PlayerStore::migrate(Store& store, std::string& error) {
    return store.migrate("players",
                         {R"(CREATE TABLE characters (
                               character_id INTEGER PRIMARY KEY,
                               user_id INTEGER NOT NULL,
                               server_id INTEGER NOT NULL,
                               name TEXT NOT NULL,
                               career_id INTEGER NOT NULL DEFAULT 101,
                               level INTEGER NOT NULL DEFAULT 1,
                               partner_id INTEGER NOT NULL DEFAULT 0,
                               energy INTEGER NOT NULL DEFAULT 60,
                               last_resume INTEGER NOT NULL DEFAULT 0,
                               created INTEGER NOT NULL,
                               UNIQUE (user_id, server_id),
                               UNIQUE (server_id, name));
                             CREATE TABLE game_sessions (
                               user_id INTEGER NOT NULL,
                               server_id INTEGER NOT NULL,
                               key_text TEXT NOT NULL DEFAULT '',
                               session_digest TEXT NOT NULL DEFAULT '',
                               PRIMARY KEY (user_id, server_id));)",
                          R"(CREATE TABLE pending_keys (
                               user_id INTEGER NOT NULL,
                               server_id INTEGER NOT NULL,
                               key_text TEXT NOT NULL,
                               issued INTEGER NOT NULL);
                             CREATE INDEX pending_keys_user ON pending_keys (user_id, server_id);)",
                          R"(CREATE TABLE kept_replies (
                               user_id INTEGER NOT NULL,
                               server_id INTEGER NOT NULL,
                               request_id TEXT NOT NULL,
                               code INTEGER NOT NULL,
                               reply TEXT NOT NULL,
                               kept INTEGER NOT NULL,
                               PRIMARY KEY (user_id, server_id, request_id));
                             CREATE INDEX kept_replies_age ON kept_replies (user_id, server_id, kept);)"},
                         error);
}

std::optional<KeptReply> PlayerStore::keptReply(const std::string& userId, const std::string& requestId,
                                                std::int64_t now) {
    auto id = toId(userId);
    if (!id) return std::nullopt;
    auto rows = store_.query(
        "SELECT code, reply FROM kept_replies WHERE user_id = ?1 AND server_id = ?2 AND request_id = ?3 AND "
        "kept > ?4",
        {*id, std::int64_t(serverId_), requestId, now - kKeptReplySeconds});
    if (rows.empty()) return std::nullopt;
    return KeptReply{int(rows[0].integer(0)), rows[0].text(1)};
}

void PlayerStore::keepReply(const std::string& userId, const std::string& requestId, const KeptReply& kept,
                            std::int64_t now) {
    auto id = toId(userId);
    if (!id) throw StoreError("not a game user id");
    std::int64_t server = serverId_;
    store_.exec(
        "INSERT OR REPLACE INTO kept_replies (user_id, server_id, request_id, code, reply, kept) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        {*id, server, requestId, std::int64_t(kept.code), kept.reply, now});
    store_.exec(
        "DELETE FROM kept_replies WHERE user_id = ?1 AND server_id = ?2 AND (kept <= ?3 OR rowid NOT IN "
        "(SELECT rowid FROM kept_replies WHERE user_id = ?1 AND server_id = ?2 ORDER BY kept DESC, rowid DESC "
        "LIMIT ?4))",
        {*id, server, now - kKeptReplySeconds, std::int64_t(kKeptReplies)});
}

bool PlayerStore::gameUserExists(const std::string& userId) {
    auto id = toId(userId);
    return id && !store_.query("SELECT 1 FROM game_users WHERE user_id = ?1", {*id}).empty();
}

bool PlayerStore::loginSessionMatches(const std::string& userId, const std::string& session) {
    auto id = toId(userId);
    if (!id || session.empty()) return false;
    auto rows = store_.query("SELECT login_session FROM game_users WHERE user_id = ?1", {*id});
    if (rows.empty()) return false;
    std::string want = rows[0].text(0), got = tokenDigest(session);
    return !want.empty() && want.size() == got.size() && CRYPTO_memcmp(want.data(), got.data(), got.size()) == 0;
}

int PlayerStore::gameUserPartner(const std::string& userId) {
    auto id = toId(userId);
    if (!id) return 0;
    auto rows = store_.query("SELECT partner_id FROM game_users WHERE user_id = ?1", {*id});
    return rows.empty() ? 0 : int(rows[0].integer(0));
}

void PlayerStore::addPendingKey(const std::string& userId, const std::string& key, std::int64_t now) {
    auto id = toId(userId);
    if (!id) throw StoreError("not a game user id");
    Store::Transaction t(store_);
    store_.exec("INSERT INTO pending_keys (user_id, server_id, key_text, issued) VALUES (?1, ?2, ?3, ?4)",
                {*id, std::int64_t(serverId_), key, now});
    store_.exec(
        "DELETE FROM pending_keys WHERE user_id = ?1 AND server_id = ?2 AND (issued < ?3 OR rowid NOT IN "
        "(SELECT rowid FROM pending_keys WHERE user_id = ?1 AND server_id = ?2 ORDER BY rowid DESC LIMIT ?4))",
        {*id, std::int64_t(serverId_), now - kPendingKeySeconds, std::int64_t(kPendingKeys)});
    t.commit();
}

std::vector<std::string> PlayerStore::pendingKeys(const std::string& userId, std::int64_t now) {
    std::vector<std::string> keys;
    auto id = toId(userId);
    if (!id) return keys;
    for (const Row& r : store_.query("SELECT key_text FROM pending_keys WHERE user_id = ?1 AND server_id = ?2 AND "
                                     "issued >= ?3 ORDER BY rowid DESC",
                                     {*id, std::int64_t(serverId_), now - kPendingKeySeconds}))
        keys.push_back(r.text(0));
    return keys;
}

void PlayerStore::clearPendingKeys(const std::string& userId) {
    if (auto id = toId(userId))
        store_.exec("DELETE FROM pending_keys WHERE user_id = ?1 AND server_id = ?2", {*id, std::int64_t(serverId_)});
}

std::optional<Player> PlayerStore::find(const std::string& userId) {
    auto id = toId(userId);
    if (!id) return std::nullopt;
    auto s = store_.query("SELECT key_text, session_digest FROM game_sessions WHERE user_id = ?1 AND server_id = ?2",
                          {*id, std::int64_t(serverId_)});
    auto c = store_.query(
        "SELECT character_id, name, career_id, level, partner_id, energy, last_resume FROM characters "
        "WHERE user_id = ?1 AND server_id = ?2",
        {*id, std::int64_t(serverId_)});
    if (s.empty() && c.empty()) return std::nullopt;
    Player p;
    p.userId = std::to_string(*id);
    if (!s.empty()) {
        p.keyText = s[0].text(0);
        p.sessionDigest = s[0].text(1);
    }
    if (!c.empty()) {
        const Row& r = c[0];
        p.characterId = r.text(0);
        p.characterName = r.text(1);
        p.careerId = int(r.integer(2));
        p.level = int(r.integer(3));
        p.partnerId = int(r.integer(4));
        p.energy = int(r.integer(5));
        p.lastResume = r.integer(6);
    }
    return p;
}

Player PlayerStore::load(const std::string& userId) {
    if (auto p = find(userId)) return *p;
    Player p;
    p.userId = userId;
    return p;
}

void PlayerStore::save(const Player& p) {
    auto id = toId(p.userId);
    if (!id) throw StoreError("not a game user id");
    Store::Transaction t(store_);
    store_.exec(
        "INSERT INTO game_sessions (user_id, server_id, key_text, session_digest) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (user_id, server_id) DO UPDATE SET key_text = excluded.key_text, "
        "session_digest = excluded.session_digest",
        {*id, std::int64_t(serverId_), p.keyText, p.sessionDigest});
    if (auto cid = toId(p.characterId)) {
        store_.exec(
            "UPDATE characters SET name = ?2, career_id = ?3, level = ?4, partner_id = ?5, energy = ?6, "
            "last_resume = ?7 WHERE character_id = ?1",
            {*cid, p.characterName, std::int64_t(p.careerId), std::int64_t(p.level), std::int64_t(p.partnerId),
             std::int64_t(p.energy), p.lastResume});
    }
    t.commit();
}

std::optional<std::string> PlayerStore::createCharacter(Player& p, const std::string& name, std::int64_t now) {
    auto id = toId(p.userId);
    if (!id) throw StoreError("not a game user id");
    Store::Transaction t(store_);
    if (!store_.query("SELECT 1 FROM characters WHERE server_id = ?1 AND name = ?2", {std::int64_t(serverId_), name})
             .empty())
        return std::nullopt;
    store_.exec(
        "INSERT INTO characters (character_id, user_id, server_id, name, career_id, level, partner_id, energy, "
        "last_resume, created) VALUES ((SELECT COALESCE(MAX(character_id), 10000) + 1 FROM characters), "
        "?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        {*id, std::int64_t(serverId_), name, std::int64_t(p.careerId), std::int64_t(p.level), std::int64_t(p.partnerId),
         std::int64_t(p.energy), p.lastResume, now});
    p.characterId = std::to_string(store_.lastInsertId());
    p.characterName = name;
    t.commit();
    return p.characterId;
}

}  // namespace standin
