// The turn loop: the order fighters act in each round, the next attack produced and played, the
// waves and the battle ended when a side has fallen.
#include "game/fight/fightManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "game/common/log.h"
#include "game/define/dungeonDefine.h"
#include "game/fight/fightState.h"
#include "game/state/stateDefine.h"

namespace fightMgr::detail {
namespace {

// The faster first; on equal speed the lower tie key.
bool before(double speedA, int tieA, double speedB, int tieB) {
    return speedA != speedB ? speedA > speedB : tieA < tieB;
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Whether a fighter of a side stands; every fighter of a team stands on a position of its side.
bool anyStanding(bool left) {
    int base = left ? 1 : 7;
    for (int p = base; p < base + 6; ++p)
        if (const Role* r = g.field[std::size_t(p)]; r && r->isStanding()) return true;
    return false;
}

}  // namespace

void sortTurnOrder() {
    // Every occupied position's speed this round, kept for the next round. When none has changed
    // since the last sort of the wave, that sort's order holds for whoever still stands.
    bool unchanged = g.sortedPositions != 0, anyNaN = false;
    for (int p = 1; p <= 12; ++p)
        if (const Role* r = at(p)) {
            double v = orderSpeed(*r);
            anyNaN = anyNaN || std::isnan(v);
            unchanged = unchanged && sameBits(v, g.sortedSpeed[std::size_t(p)]);
            g.sortedSpeed[std::size_t(p)] = v;
        }
    // A fighter left out of that sort as fallen who stands again must be sorted in.
    for (std::size_t i = g.sortedStanding; i < g.sortedPositions && unchanged; ++i)
        unchanged = !at(g.sortedOrder[i])->isStanding();
    if (!unchanged) {
        // Each fighter's speed and tie key (on equal speed the lower place of a side first, the left
        // side's before the right's); the key's low four bits are the position. Kept in two arrays, so
        // entries move as plain numbers; only the first n entries are written and read.
        std::array<double, 12> speed;
        std::array<int, 12> tie;
        std::size_t n = 0;
        auto add = [&](int p) {
            speed[n] = g.sortedSpeed[std::size_t(p)];
            tie[n++] = sidePos(p) * 16 + p;
        };
        // The entries go in in the last sort's order, which mostly still holds, so that the sort has
        // little to move. Speeds and tie keys order them strictly, so the result does not depend on
        // the order they go in, and fallen fighters, who take no turn, can stay out. A speed that is
        // not a number does not order: then every fighter goes in by position.
        std::array<int, 12> fallen;
        std::size_t nFallen = 0;
        if (!anyNaN && g.sortedPositions != 0) {
            for (std::size_t i = 0; i < g.sortedPositions; ++i) {
                int p = g.sortedOrder[i];
                if (at(p)->isStanding())
                    add(p);
                else
                    fallen[nFallen++] = p;
            }
        } else {
            for (int p = 1; p <= 12; ++p) {
                if (!at(p)) continue;
                if (anyNaN || at(p)->isStanding())
                    add(p);
                else
                    fallen[nFallen++] = p;
            }
        }
        // At most twelve entries: an insertion sort, moving an entry that goes before the first
        // straight to the front, as the standard sort does with so few.
        for (std::size_t i = 1; i < n; ++i) {
            double s = speed[i];
            int t = tie[i];
            std::size_t j = i;
            if (before(s, t, speed[0], tie[0])) {
                for (; j > 0; --j) {
                    speed[j] = speed[j - 1];
                    tie[j] = tie[j - 1];
                }
            } else {
                for (; before(s, t, speed[j - 1], tie[j - 1]); --j) {
                    speed[j] = speed[j - 1];
                    tie[j] = tie[j - 1];
                }
            }
            speed[j] = s;
            tie[j] = t;
        }
        // The fallen left out follow the sorted, so that every occupied position is kept.
        for (std::size_t i = 0; i < n; ++i) g.sortedOrder[i] = tie[i] & 15;
        for (std::size_t i = 0; i < nFallen; ++i) g.sortedOrder[n + i] = fallen[i];
        g.sortedStanding = n;
        g.sortedPositions = n + nFallen;
    }
    g.turnOrder.clear();
    for (std::size_t i = 0; i < g.sortedStanding; ++i)
        if (int p = g.sortedOrder[i]; at(p)->isStanding()) g.turnOrder.push_back(p);
}

// Produces and plays the next attack, or ends the wave or the battle.
void produceNext() {
    // Each pass either plays a record, ends, or moves the turn pointer on; the round limit bounds it.
    // Only the fighters of the last record have bookkeeping to clear (startWave clears them all); a
    // pass that plays nothing changes none.
    resetRecordFighters();
    for (;;) {
        if (!anyStanding(true)) {
            SetFightResult(false);
            return;
        }
        if (!anyStanding(false)) {
            if (g.waveIndex >= g.totalWaves)
                SetFightResult(true);
            else
                EnterToNextFight();
            return;
        }
        while (!g.transformQueue.empty()) {
            int id = g.transformQueue.front();
            g.transformQueue.erase(g.transformQueue.begin());
            Role* r = byId(id);
            if (!r || !r->isStanding()) {
                Log::warn("battle: dropped a stale entry of the transform queue", id);
                continue;
            }
            produceTransform(*r, g.next);
            play(g.next);
            return;
        }
        ++g.turnPointer;
        if (g.turnPointer > int(g.turnOrder.size())) {
            if (g.round >= g_Max_Fight_Round_Count) {
                SetFightResult(false);
                return;
            }
            g.turnPointer = 1;
            ++g.round;
            for (auto& r : g.leftTeam) r->updateBuffList();
            for (auto& r : g.rightTeam) r->updateBuffList();
            sortTurnOrder();
            raise(g_Event_Modify_Next_RoundUI, g.round);
            if (g.turnOrder.empty()) continue;
        }
        Role* r = at(g.turnOrder[std::size_t(g.turnPointer) - 1]);
        if (!r || r->getCurRoleState() >= g_State_Dizzy) continue;
        if (!produceAttack(*r, g.next)) continue;
        play(g.next);
        return;
    }
}

}  // namespace fightMgr::detail

namespace fightMgr {

using namespace detail;

// --- Turn loop ---

void startWave() {
    if (!g.held) return;
    forEachFighter([](Role& r) { r.resetFightState(); });
    sortTurnOrder();
    raise(g_Event_Modify_Next_RoundUI, g.round);
    g.presenter->waveStarted();
    produceNext();
}

void update(float dt) {
    if (g.seq != g_Fight_Seq_Playing) return;
    if (!g.held) {
        if (g.fightKind == g_Dungeon_Type_Drama) g.seq = g_Fight_Seq_Over;
        return;
    }
    g.presenter->frame(dt);
    // Each fighter of the record whose part is not done, once, also when the attacker is one of its
    // own targets. A record played whole at once has been finished already.
    if (!g.curFinished) {
        if (!recordDone()) {
            auto& list = g.tickList;
            list.clear();
            auto add = [&](Role* r) {
                if (r && !r->getCurFightActionEnd() && std::find(list.begin(), list.end(), r) == list.end())
                    list.push_back(r);
            };
            add(at(g.cur.attackRolePos));
            for (int p : g.cur.beAttackRolePosList) add(at(p));
            for (Role* r : list) g.presenter->tick(*r);
            return;
        }
        finishRecord();
    }
    g.seq = g_Fight_Seq_Waiting;
    if (g.fightKind == g_Dungeon_Type_Drama)
        dramaStep();
    else
        GoOnProduceSequence(g.cur);
}

void GoOnProduceSequence(const AttackInfo& record) {
    if (!g.held) return;
    if (record.attackType != g_Fight_AttackType_Transform) {
        produceNext();
        return;
    }
    int pos = record.attackRolePos;
    forEachFighter([](Role& r) { r.resetFightState(); });
    Role* r = at(pos);
    if (!r) {
        produceNext();
        return;
    }
    r->setCurRoleState(g_State_Transform_Atk);
    bool made = produceAttack(*r, g.next);
    ++r->fightData.transformAttack;
    if (!made || !play(g.next)) produceNext();
}

void EnterToNextFight() {
    raise(g_Event_SetFightRoleZorder, true);
    raise(g_Event_Review_Fight);
    eventmgr::dispatchEvent(g_Event_Run_To_Next_Fight, 0.5);
    g.presenter->nextWave();
}

void StopFightSeq() { g.seq = g_Fight_Seq_Stopped; }
void ContinueFightSeq() { g.seq = g_Fight_Seq_Playing; }

}  // namespace fightMgr
