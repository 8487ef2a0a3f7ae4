// Own accounts and game users of the account service, kept in the store.
//
// Tables (schema feature "accounts"):
//   accounts   (uid, name, salt, hash, iterations, session_digest, created): own accounts; the password
//              as PBKDF2-HMAC-SHA256 of a random salt, the session as its SHA-256, never in plain
//   game_users (user_id, partner_id, third_uid, guest, login_session, created): one game user per
//              partner and identity (an own account's uid, a guest id); login_session is the digest
//              of the session the last game login or binding gave out
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "standin/store.h"

namespace standin {

struct GameUser {
    std::string userId;
    std::string thirdUid;
    bool guest = false;
};

class Accounts {
public:
    // iterations: PBKDF2 rounds for new password hashes (stored with each hash).
    Accounts(Store& store, int iterations);
    static bool migrate(Store& store, std::string& error);

    enum class Register { Created, NameTaken };
    // Creates the account; its uid and first session are given back. Call without the store's lock:
    // the password is hashed before it is taken.
    Register registerAccount(const std::string& name, const std::string& password, std::string& uid,
                             std::string& session, std::int64_t now);
    enum class Login { Ok, NoAccount, BadPassword };
    // Checks the password and gives a new session. Call without the store's lock: the password is
    // hashed between two statements, with the store free for other requests.
    Login login(const std::string& name, const std::string& password, std::string& uid, std::string& session);
    // Whether `session` is the last session of the own account `uid`.
    bool sessionMatches(const std::string& uid, const std::string& session);

    // The game user of an own account or a known guest id, created for an own account when absent.
    std::optional<GameUser> gameUserOf(int partnerId, const std::string& thirdUid, bool guest, std::int64_t now);
    // A new guest with an id of its own.
    GameUser newGuest(int partnerId, std::int64_t now);
    // Moves the guest game user `oldUid` to the own account `uid`; nothing when there is no such guest
    // or the account has a game user of that partner already.
    std::optional<GameUser> bindGuest(int partnerId, const std::string& oldUid, const std::string& uid);
    // A new login session for the game user, its digest stored for the game servers to check.
    std::string newLoginSession(const std::string& userId);

private:
    GameUser insertGameUser(int partnerId, const std::string& thirdUid, bool guest, std::int64_t now);

    Store& store_;
    int iterations_;
};

// PBKDF2-HMAC-SHA256 of the password, 32 bytes, as lowercase hex.
std::string passwordHash(const std::string& password, const std::string& salt, int iterations);

}  // namespace standin
