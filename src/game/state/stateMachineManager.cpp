/*
 * Forwards to msgDispatcher, so a message sent here without delay is delivered before the call
 * returns.
 */
#include "game/state/stateMachineManager.h"

#include "game/base/role.h"
#include "game/state/messageDispatcher.h"

namespace stateFsm {

void init() {}

void sendStateMsg(const Role* role, double delay, int msg) {
    if (!role) return;
    msgDispatcher::sendMsg(role->getID(), delay, msg);
}

void sendStateMsgWithID(int roleId, double delay, int msg) { msgDispatcher::sendMsg(roleId, delay, msg); }

}  // namespace stateFsm
