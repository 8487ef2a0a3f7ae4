// msgDispatcher: carries the numbered fighter messages to the addressee's state machine, at once
// (inside the sender's call) or after a delay on the monotonic clock of getTick. Fighters are named
// by entity id; a message for a fighter that no longer exists is dropped.
#pragma once

#include <cstddef>

// Fighter messages. Three names are spelt ENTIEY and are used so.
inline constexpr int g_E_ENTITY_MSG_ENTER_TURN = 0;
inline constexpr int g_E_ENTITY_MSG_ATTACK_RUN = 1;
inline constexpr int g_E_ENTITY_MSG_ATTACK_BACK = 2;
inline constexpr int g_E_ENTITY_MSG_ATTACK_TURN = 3;
inline constexpr int g_E_ENTITY_MSG_SKILL_TURN = 4;
inline constexpr int g_E_ENTITY_MSG_BEHIT = 5;
inline constexpr int g_E_ENTITY_MSG_MISS = 6;
inline constexpr int g_E_ENTITY_MSG_DIZZY = 7;
inline constexpr int g_E_ENTITY_MSG_WIN = 8;
inline constexpr int g_E_ENTITY_MSG_LOSE = 9;
inline constexpr int g_E_ENTITY_MSG_PAUSE = 10;
inline constexpr int g_E_ENTITY_MSG_RESUME = 11;
inline constexpr int g_E_ENTIEY_MSG_BEHIT_FLY = 12;
inline constexpr int g_E_ENTIEY_MSG_BEHIT_DOWN = 13;
inline constexpr int g_E_ENTIEY_MSG_EAT_START = 14;
inline constexpr int g_E_ENTITY_MSG_EAT_BACK = 15;
inline constexpr int g_E_ENTITY_MSG_STRUGGLE = 16;
inline constexpr int g_E_ENTITY_MSG_TRANSFORM_BACK = 17;
inline constexpr int g_E_ENTITY_MSG_BEHIT_FLY_AND_DOWN = 18;

// One delayed message: the addressee, the due time (getTick when queued plus the delay) and the id.
struct FighterMessageRecord {
    int roleId = 0;
    double delay = 0;
    int msg = 0;
};

namespace msgDispatcher {

// Empties the queue and restarts its keys (start-up and account switch).
void init();
void release();
// roleId 0: refused with a log line. delay > 0: queued until due; otherwise delivered before returning.
void sendMsg(int roleId, double delay, int msg);
// Delivers, in the order they were queued, the records due strictly before the clock reading taken
// once at the start; a record queued meanwhile waits for a later pass.
void updateMsg();
// Records waiting (tests, diagnostics).
std::size_t pendingCount();

}  // namespace msgDispatcher
