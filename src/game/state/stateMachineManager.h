// stateFsm: the two thin wrappers through which the fighter state machines and their states send
// fighter messages.
#pragma once

class Role;

namespace stateFsm {

void init();
// Sends to the fighter's entity id; nothing without a fighter.
void sendStateMsg(const Role* role, double delay, int msg);
// Sends to an entity id (0 is refused by the dispatcher).
void sendStateMsgWithID(int roleId, double delay, int msg);

}  // namespace stateFsm
