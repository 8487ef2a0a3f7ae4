// The game server's chat: the world channel of a server and the family channels, each character's
// count of world lines sent today and where its reading stands, kept in the store (schema feature
// "chat"), and the requests 160001 to 160004.
//
// Tables:
//   chat_lines  (id, server_id, channel, family_id, sender_id, head, name, level, text, sent)
//   chat_counts (character_id, day, count): world lines sent on `day` (local date)
//   chat_seen   (character_id, last_id): the newest line the character has been given
//
// A world line costs what chatCost says for the day's count (game/define/socialLimits.h) in
// diamonds; the client must state that cost (340 when it calls a paid line free, 202 for any other
// wrong cost, 182 without the diamonds). A line is 1 to 256 characters of UTF-8 once trimmed. A
// family line needs a family (500 without one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::chat {

// Lines of each channel that the history gives.
inline constexpr std::int64_t kHistoryLines = 50;

bool migrate(Store& store, std::string& error);
const Feature& feature();
nlohmann::json handle(int code, Store& store, heroes::Character& character, int serverId, const nlohmann::json& body,
                      std::int64_t now);

}  // namespace standin::chat
