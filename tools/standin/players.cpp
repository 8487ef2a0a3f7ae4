#include "standin/players.h"

#include <openssl/rand.h>

namespace standin {

Player* PlayerStore::find(const std::string& userId) {
    auto it = players_.find(userId);
    return it == players_.end() ? nullptr : &it->second;
}

Player& PlayerStore::getOrCreate(const std::string& userId) {
    auto [it, fresh] = players_.try_emplace(userId);
    if (fresh) it->second.userId = userId;
    return it->second;
}

bool PlayerStore::nameTaken(const std::string& name) const {
    for (const auto& [id, p] : players_)
        if (p.characterName == name) return true;
    return false;
}

std::string PlayerStore::newCharacterId() { return std::to_string(nextCharacter_++); }

std::string randomToken() {
    unsigned char raw[16];
    RAND_bytes(raw, sizeof raw);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

}  // namespace standin
