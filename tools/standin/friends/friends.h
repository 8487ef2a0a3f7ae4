// The game server's friends: friendships between the characters of one server, the requests between
// them and today's stamina gifts, kept in the store (schema feature "friends"), and the requests
// 280001 to 280011.
//
// Tables:
//   friend_links    (character_id, friend_id, since): one row each way per friendship
//   friend_requests (from_id, to_id, sent): requests waiting for an answer
//   friend_gifts    (giver, receiver, day, collected): a gift of stamina sent on `day` (local date),
//                   collected or not
//
// A request sent leaves a friend notice for the other character's next push poll. A character keeps
// at most kMaxFriends friends and kMaxRequests requests waiting for it. A gift
// brings kGiftStrength stamina; a character collects at most its VIP row's friend_times gifts a day
// (465 beyond) and sends one gift to each friend a day. The gift state of a friendship, as the client
// shows it: 4 collected today, 2 the friend's gift waits and none sent, 3 it waits and one was sent,
// 1 sent, 0 neither.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::friends {

inline constexpr std::int64_t kMaxFriends = 50;
inline constexpr std::int64_t kMaxRequests = 20;
inline constexpr std::int64_t kGiftStrength = 2;
inline constexpr std::int64_t kRecommended = 5;
inline constexpr std::int64_t kFound = 10;

bool migrate(Store& store, std::string& error);
// The feature: its tables and the requests it answers.
const Feature& feature();
// Answers one request of the character (the caller holds the store's lock).
nlohmann::json handle(int code, Store& store, heroes::Character& character, int serverId, const nlohmann::json& body,
                      std::int64_t now);

// The friend entry of the notification tips: the requests waiting for the character.
std::int64_t tipsValue(Store& store, const std::string& characterId);

}  // namespace standin::friends
