/*
 * Routes a message to the addressee's state machine, either inside sendMsg or from a queue that is
 * delivered only when updateMsg is called. The addressee is looked up by id at delivery, not when
 * the message is queued.
 */
#include "game/state/messageDispatcher.h"

#include <map>
#include <vector>

#include "game/common/log.h"
#include "game/fight/fightManager.h"
#include "game/mgr/timeUtils.h"
#include "game/state/roleStateMachine.h"

namespace msgDispatcher {
namespace {

struct State {
    // Keyed by insertion number, so a pass delivers in queueing order.
    std::map<long long, FighterMessageRecord> queue;
    long long counter = 0;
    unsigned generation = 0;  // raised by release, so a pass under way stops delivering
};
State g;

void deliver(int roleId, int msg) {
    auto role = fightMgr::GetFightRoleByRoleId(roleId);
    if (!role) return;
    if (RoleState* machine = role->getRoleStateMachine()) machine->processMsg(msg);
}

}  // namespace

void init() { release(); }

void release() {
    g.queue.clear();
    g.counter = 0;
    // Not reset like counter, because a pass under way compares it with the value it started from.
    ++g.generation;
}

void sendMsg(int roleId, double delay, int msg) {
    if (roleId == 0) {
        Log::info("msgDispatcher error roleid !");
        return;
    }
    if (delay > 0) {
        g.queue.emplace(++g.counter, FighterMessageRecord{roleId, timeUtils::getTick() + delay, msg});
        return;
    }
    deliver(roleId, msg);
}

void updateMsg() {
    if (g.queue.empty()) return;
    double now = timeUtils::getTick();
    // Due records leave the queue before any is delivered, because a delivery can call sendMsg or
    // release and change the map being walked.
    std::vector<FighterMessageRecord> due;
    for (auto it = g.queue.begin(); it != g.queue.end();) {
        // A record queued at 100 with delay 50 is due at 150: a pass at 150 leaves it, one at 151
        // takes it.
        if (it->second.delay < now) {
            due.push_back(it->second);
            it = g.queue.erase(it);
        } else {
            ++it;
        }
    }
    unsigned generation = g.generation;
    for (const auto& r : due) {
        if (g.generation != generation) return;
        deliver(r.roleId, r.msg);
    }
}

std::size_t pendingCount() { return g.queue.size(); }

}  // namespace msgDispatcher
