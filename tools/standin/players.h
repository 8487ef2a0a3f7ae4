// The game server's view of a player, by game user id, kept in the store: the session of this game
// server (cipher key text and game session) and the character played on it. The account service
// creates game users (account/accounts.h); the game server only reads them.
//
// Tables (schema feature "players"):
//   characters    (character_id, user_id, server_id, name, career_id, level, partner_id, energy,
//                  last_resume, created): one character per game user and server, names unique per server
//   game_sessions (user_id, server_id, key_text, session_digest): the key in force and the digest of
//                  the game session issued by the last game login or reconnect; the session itself is
//                  never stored
//   pending_keys  (user_id, server_id, key_text, issued): keys named by key exchanges that no game
//                  login has taken up yet. A key exchange proves nothing of the caller, so its key
//                  replaces the one in force only when a game login sealed with it shows the account
//                  service's login session; until then the player's key and session stay as they were.
// Callers hold the store's lock for the whole handling of one request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standin/store.h"

namespace standin {

struct Player {
    std::string userId;
    std::string keyText;        // session key named by the key exchange
    std::string sessionDigest;  // of the game session; "" before the game login
    std::string characterId;    // "" until a character is created
    std::string characterName;
    int careerId = 101;  // head portrait
    int level = 1;
    int partnerId = 0;
    int energy = 60;
    std::int64_t lastResume = 0;  // Unix seconds of the last strength step

    // Whether `session` is the game session issued last.
    bool hasSession(const std::string& session) const;
    // Issues a new game session; the caller saves the player and hands the result out.
    std::string newSession();
};

inline constexpr int kStrengthPeriod = 301;
// Pending keys kept per player, and for how long.
inline constexpr int kPendingKeys = 4;
inline constexpr std::int64_t kPendingKeySeconds = 600;
inline constexpr int kStrengthCap = 120;
// Replies of state-changing requests kept per player, so that a request sent again is answered with
// its first reply: the newest kKeptReplies, none older than kKeptReplySeconds.
inline constexpr int kKeptReplies = 200;
inline constexpr std::int64_t kKeptReplySeconds = 2 * 86400;
// The longest request id taken.
inline constexpr std::size_t kMaxRequestIdLength = 64;

// A request's first reply, kept under its request id.
struct KeptReply {
    int code = 0;  // of the request that got it
    std::string reply;
};

class PlayerStore {
public:
    PlayerStore(Store& store, int serverId);
    // Creates or brings up to date the tables; false with the reason.
    static bool migrate(Store& store, std::string& error);

    Store& store() { return store_; }
    int serverId() const { return serverId_; }

    // Whether the account service knows this game user.
    bool gameUserExists(const std::string& userId);
    // Whether `session` is the login session the account service gave this game user last.
    bool loginSessionMatches(const std::string& userId, const std::string& session);
    // The partner id under which the account service knows the game user (0 when unknown).
    int gameUserPartner(const std::string& userId);

    // A key named by a key exchange, kept with the newest kPendingKeys for kPendingKeySeconds.
    void addPendingKey(const std::string& userId, const std::string& key, std::int64_t now);
    // The pending keys still valid, newest first.
    std::vector<std::string> pendingKeys(const std::string& userId, std::int64_t now);
    // Drops the pending keys of the player (a game login has put one in force).
    void clearPendingKeys(const std::string& userId);

    // The player as stored, nothing when the game user has neither a session nor a character here.
    std::optional<Player> find(const std::string& userId);
    // As stored, or a fresh one for a known game user.
    Player load(const std::string& userId);
    // Writes the session and, when it has one, the character.
    void save(const Player& player);
    // Creates the character of the player; the new id, or nothing when the name is taken here.
    std::optional<std::string> createCharacter(Player& player, const std::string& name, std::int64_t now);

    // The reply kept under the player's request id, if any (kept within kKeptReplySeconds of now).
    std::optional<KeptReply> keptReply(const std::string& userId, const std::string& requestId, std::int64_t now);
    // Keeps a request's reply under its id, in the caller's transaction, dropping the player's oldest
    // beyond kKeptReplies and those past kKeptReplySeconds.
    void keepReply(const std::string& userId, const std::string& requestId, const KeptReply& kept, std::int64_t now);

private:
    Store& store_;
    int serverId_;
};

// 32 random lowercase hexadecimal characters.
std::string randomToken();
// Bytes as lowercase hexadecimal.
std::string hexText(const unsigned char* bytes, size_t n);
// Lowercase hex SHA-256 of a token, the form in which sessions are stored.
std::string tokenDigest(const std::string& token);

}  // namespace standin
