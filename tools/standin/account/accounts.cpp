/*
 * Keeps own accounts and the game users that play under them or as guests. Registering or logging
 * in yields a random session whose digest is stored, and `sessionMatches` later checks a sent
 * session against it. A game login then finds or creates a game user, or binds a guest, and
 * `newLoginSession` gives that user a second, separate session. Methods that read before they
 * insert or rebind do both in one transaction, and `migrate` must have created the tables before
 * any of them run.
 */
#include "standin/account/accounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "standin/players.h"

namespace standin {

namespace {

// The size test comes first because CRYPTO_memcmp reads a.size() bytes from both strings.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// The salt is used as the characters of its text, not decoded. Changing that, the digest or the
// output length would make every stored hash stop matching.
std::string passwordHash(const std::string& password, const std::string& salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          int(salt.size()), iterations, EVP_sha256(), sizeof out, out) != 1)
        throw StoreError("cannot hash the password");
    return hexText(out, sizeof out);
}

Accounts::Accounts(Store& store, int iterations) : store_(store), iterations_(iterations) {}

bool Accounts::migrate(Store& store, std::string& error) {
    // The UNIQUE rules back up the checks made in code: one account per name, and one game user
    // per partner and identity.
    return store.migrate("accounts", {R"(CREATE TABLE accounts (
                               uid INTEGER PRIMARY KEY,
                               name TEXT NOT NULL UNIQUE,
                               salt TEXT NOT NULL,
                               hash TEXT NOT NULL,
                               iterations INTEGER NOT NULL,
                               session_digest TEXT NOT NULL DEFAULT '',
                               created INTEGER NOT NULL);
                             CREATE TABLE game_users (
                               user_id INTEGER PRIMARY KEY,
                               partner_id INTEGER NOT NULL,
                               third_uid TEXT NOT NULL,
                               guest INTEGER NOT NULL DEFAULT 0,
                               login_session TEXT NOT NULL DEFAULT '',
                               created INTEGER NOT NULL,
                               UNIQUE (partner_id, third_uid));)"},
                         error);
}

Accounts::Register Accounts::registerAccount(const std::string& name, const std::string& password, std::string& uid,
                                             std::string& session, std::int64_t now) {
    // The slow hash is made before the store is locked, so that other requests go on meanwhile.
    std::string salt = randomToken();
    std::string hash = passwordHash(password, salt, iterations_);
    // The name check and the insert share this transaction, so two registrations of one name
    // cannot both pass the check. A taken name returns without a commit, having written nothing.
    Store::Transaction t(store_);
    if (!store_.query("SELECT 1 FROM accounts WHERE name = ?1", {name}).empty()) return Register::NameTaken;
    session = randomToken();
    // The first account gets 100000 + 1 = 100001, later ones the highest uid plus one. As an
    // INTEGER PRIMARY KEY, uid is the row id, which is what the last insert id returns.
    store_.exec(
        "INSERT INTO accounts (uid, name, salt, hash, iterations, session_digest, created) VALUES "
        "((SELECT COALESCE(MAX(uid), 100000) + 1 FROM accounts), ?1, ?2, ?3, ?4, ?5, ?6)",
        {name, salt, hash, std::int64_t(iterations_), tokenDigest(session), now});
    uid = std::to_string(store_.lastInsertId());
    t.commit();
    return Register::Created;
}

Accounts::Login Accounts::login(const std::string& name, const std::string& password, std::string& uid,
                                std::string& session) {
    // Each statement locks the store by itself: the slow hash between them runs unlocked.
    auto rows = store_.query("SELECT uid, salt, hash, iterations FROM accounts WHERE name = ?1", {name});
    if (rows.empty()) return Login::NoAccount;
    const Row& r = rows[0];
    // Uses the iteration count stored with the account, so older accounts can still log in after
    // the configured count changes.
    if (!sameText(passwordHash(password, r.text(1), int(r.integer(3))), r.text(2))) return Login::BadPassword;
    uid = r.text(0);
    session = randomToken();
    // Overwrites the previous digest, so a new login ends the account's earlier session. `uid` and
    // `session` are set only when the password was right.
    store_.exec("UPDATE accounts SET session_digest = ?2 WHERE uid = ?1", {r.integer(0), tokenDigest(session)});
    return Login::Ok;
}

bool Accounts::sessionMatches(const std::string& uid, const std::string& session) {
    if (session.empty()) return false;
    // Comparing as text demands the exact spelling: "0100001" does not match uid 100001. The same
    // text becomes third_uid in game_users, so one account cannot gain a second game user through
    // another spelling.
    auto rows = store_.query("SELECT session_digest FROM accounts WHERE CAST(uid AS TEXT) = ?1", {uid});
    return !rows.empty() && !rows[0].text(0).empty() && sameText(rows[0].text(0), tokenDigest(session));
}

std::optional<GameUser> Accounts::gameUserOf(int partnerId, const std::string& thirdUid, bool guest, std::int64_t now) {
    Store::Transaction t(store_);
    auto rows = store_.query("SELECT user_id, guest FROM game_users WHERE partner_id = ?1 AND third_uid = ?2",
                             {std::int64_t(partnerId), thirdUid});
    if (!rows.empty()) {
        // A row of the other kind is refused, so a guest login cannot enter a bound account's game
        // user, nor an own account a guest's.
        if ((rows[0].integer(1) != 0) != guest) return std::nullopt;
        return GameUser{rows[0].text(0), thirdUid, guest};
    }
    if (guest) return std::nullopt;  // guest ids are only made by newGuest
    GameUser u = insertGameUser(partnerId, thirdUid, false, now);
    t.commit();
    return u;
}

GameUser Accounts::newGuest(int partnerId, std::int64_t now) {
    Store::Transaction t(store_);
    // The prefix keeps guest ids apart from the decimal uids of own accounts, which share the
    // third_uid column.
    GameUser u = insertGameUser(partnerId, "guest_" + randomToken(), true, now);
    t.commit();
    return u;
}

// Both callers hold a transaction, which keeps the highest-plus-one id and the last insert id
// consistent. The first user_id is 10000 + 1 = 10001.
GameUser Accounts::insertGameUser(int partnerId, const std::string& thirdUid, bool guest, std::int64_t now) {
    store_.exec(
        "INSERT INTO game_users (user_id, partner_id, third_uid, guest, created) VALUES "
        "((SELECT COALESCE(MAX(user_id), 10000) + 1 FROM game_users), ?1, ?2, ?3, ?4)",
        {std::int64_t(partnerId), thirdUid, std::int64_t(guest ? 1 : 0), now});
    return GameUser{std::to_string(store_.lastInsertId()), thirdUid, guest};
}

std::optional<GameUser> Accounts::bindGuest(int partnerId, const std::string& oldUid, const std::string& uid) {
    Store::Transaction t(store_);
    auto mine = store_.query("SELECT 1 FROM game_users WHERE partner_id = ?1 AND third_uid = ?2",
                             {std::int64_t(partnerId), uid});
    auto guest = store_.query("SELECT user_id FROM game_users WHERE partner_id = ?1 AND third_uid = ?2 AND guest = 1",
                              {std::int64_t(partnerId), oldUid});
    // An existing game user of the account blocks the binding, since two rows with the same
    // partner and third_uid would break the UNIQUE rule.
    if (!mine.empty() || guest.empty()) return std::nullopt;
    // Changes the row in place. Guest 10001 bound to account 100001 keeps user_id 10001, and its
    // old guest id no longer finds anything.
    store_.exec("UPDATE game_users SET third_uid = ?2, guest = 0 WHERE user_id = ?1", {guest[0].integer(0), uid});
    t.commit();
    return GameUser{guest[0].text(0), uid, false};
}

// Replaces the user's earlier login session. The plain token exists only in the return value, so
// the caller must pass it on.
std::string Accounts::newLoginSession(const std::string& userId) {
    std::string session = randomToken();
    store_.exec("UPDATE game_users SET login_session = ?2 WHERE CAST(user_id AS TEXT) = ?1",
                {userId, tokenDigest(session)});
    return session;
}

}  // namespace standin
