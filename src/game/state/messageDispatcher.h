// msgDispatcher: carries the numbered fighter messages to the addressee's state machine, at once
// (inside the sender's call) or after a delay on the monotonic clock of getTick. Fighters are named
// by entity id; a message for a fighter that no longer exists is dropped.
#pragma once

#include <cstddef>

#include "game/define/fighterMessages.h"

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
