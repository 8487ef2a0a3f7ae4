// Per-player state of the stand-in game server, by game user id. The server serialises requests, so
// callers hold the store's lock for the whole handling of one request.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

struct Player {
    std::string userId;
    std::string keyText;      // session key named by the key exchange
    std::string gameSession;  // issued by the game login and the reconnect
    std::string characterId;  // "" until a character is created
    std::string characterName;
    int partnerId = 0;
    int energy = 60;
    std::int64_t lastResume = 0;  // Unix seconds of the last strength step
};

inline constexpr int kStrengthPeriod = 301;
inline constexpr int kStrengthCap = 120;

class PlayerStore {
public:
    std::mutex& mutex() { return mutex_; }

    Player* find(const std::string& userId);
    Player& getOrCreate(const std::string& userId);
    bool nameTaken(const std::string& name) const;
    std::string newCharacterId();

private:
    std::mutex mutex_;
    std::map<std::string, Player> players_;
    std::int64_t nextCharacter_ = 10001;
};

// 32 random lowercase hexadecimal characters.
std::string randomToken();

}  // namespace standin
