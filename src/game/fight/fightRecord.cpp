// A record played: it becomes the current one, the presenter plays it, the sub-hit ledger applies
// each sub-hit once, and at its end what is left is applied and its falls are handled in target order.
#include "game/fight/fightManager.h"

#include <algorithm>

#include "game/common/log.h"
#include "game/fight/fightState.h"
#include "game/state/stateDefine.h"

namespace fightMgr::detail {
namespace {

// --- Record digest: every field folded in as a 64-bit word ---

void foldRecord(const AttackInfo& r) {
    // Folded on a local copy: a record has a few dozen words.
    std::uint64_t d = g.digest;
    auto fold = [&d](std::int64_t v) {
        std::uint64_t h = (d ^ static_cast<std::uint64_t>(v)) * 0x9e3779b97f4a7c15ULL;
        d = h ^ (h >> 29);
    };
    fold(r.attackRolePos);
    fold(r.attackType);
    fold(std::int64_t(r.beAttackRolePosList.size()));
    for (int p : r.beAttackRolePosList) fold(p);
    for (const auto& list : r.hurtInfoList) {
        fold(std::int64_t(list.size()));
        for (const auto& h : list) {
            fold(h.nPos);
            fold(h.nHp);
            fold(h.type);
        }
    }
    g.digest = d;
    ++g.records;
}

// The current record's ledger: one entry per target with sub-hits, in target order, none applied
// (every one when the record was applied whole).
void makeLedger() {
    bool whole = g.ledgerState == State::Ledger::Whole;
    g.ledgerState = State::Ledger::Made;
    if (++g.playNumber == 0) {
        std::fill(g.applied.begin(), g.applied.end(), 0u);
        g.playNumber = 1;
    }
    std::size_t flags = 0;
    for (std::size_t i = 0; i < g.cur.hurtInfoList.size(); ++i)
        if (const auto& list = g.cur.hurtInfoList[i]; !list.empty()) {
            g.ledger.push_back({list.front().nPos, i, flags, list.size(), 0});
            flags += list.size();
        }
    if (g.applied.size() < flags) g.applied.resize(flags, 0u);
    if (whole) std::fill(g.applied.begin(), g.applied.begin() + std::ptrdiff_t(flags), g.playNumber);
    g.unapplied = whole ? 0 : flags;
}

inline void ensureLedger() {
    if (g.ledgerState == State::Ledger::Due || g.ledgerState == State::Ledger::Whole) makeLedger();
}

LedgerEntry* ledgerOf(int attackerId, int targetPos) {
    if (!g.hasCur || attackerId == 0 || attackerId != g.ledgerAttacker) return nullptr;
    ensureLedger();
    for (auto& e : g.ledger)
        if (e.pos == targetPos) return &e;
    return nullptr;
}

bool applyEntryHit(LedgerEntry& e, std::size_t k) {
    if (k >= e.count || g.applied[e.first + k] == g.playNumber) return false;
    g.applied[e.first + k] = g.playNumber;
    --g.unapplied;
    if (Role* t = at(e.pos)) t->modifyHp(g.cur.hurtInfoList[e.list][k]);
    return true;
}

int applyEntryRest(LedgerEntry& e) {
    int n = 0;
    for (std::size_t k = 0; k < e.count; ++k) n += applyEntryHit(e, k);
    return n;
}

// The fall of a fighter: the controls drop its transform mark while its state is still the old one,
// then it is fallen and enemies of the other faction may transform.
void processFall(Role& r) {
    if (r.getCurRoleState() >= g_State_Death) return;
    raise(g_Event_Cancel_Active_State_UI, r.getID());
    r.setCurRoleState(g_State_Death);
    UpdateCanTransformList(r.getID());
}

// The falls of the record just finished, in its target order. Kept out of finishRecord, which most
// records leave without a fall.
[[gnu::noinline]] void handlePendingFalls() {
    // Working lists on the room kept from the last record, given back at the end (a fall handled here
    // that led back into this function would find none and make its own).
    std::vector<int> falls, order;
    falls.swap(g.fallsHandled);
    order.swap(g.fallOrder);
    falls.assign(g.pendingFalls.begin(), g.pendingFalls.end());
    g.pendingFalls.clear();
    order.clear();
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p); t && std::find(falls.begin(), falls.end(), t->getID()) != falls.end() &&
                             std::find(order.begin(), order.end(), t->getID()) == order.end())
            order.push_back(t->getID());
    for (int id : falls)
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    for (int id : order)
        if (Role* r = byId(id)) processFall(*r);
    falls.swap(g.fallsHandled);
    order.swap(g.fallOrder);
}

}  // namespace

void resetRecordFighters() {
    if (!g.hasCur) return;
    if (Role* a = at(g.cur.attackRolePos)) a->resetFightState();
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p)) t->resetFightState();
}

// Makes the record current and plays it; false when it has no attacker.
// The record trades places with the current one.
bool play(AttackInfo& rec) {
    g.cur.swap(rec);
    g.hasCur = true;
    g.curFinished = false;
    foldRecord(g.cur);
    g.ledger.clear();
    g.unapplied = 0;
    g.ledgerAttacker = 0;
    g.ledgerState = State::Ledger::None;
    Role* a = at(g.cur.attackRolePos);
    if (!a) return false;
    g.ledgerAttacker = a->getID();
    g.ledgerState = State::Ledger::Due;
    auto& f = a->fightData;
    for (const auto& list : g.cur.hurtInfoList) f.reduceHpList.insert(f.reduceHpList.end(), list.begin(), list.end());
    // The first enemy of the attack, which the target point may stand by: the first target unless the
    // attacker's enemy list held one already.
    const Role* firstEnemy = f.enemyIdList.empty() ? nullptr : byId(f.enemyIdList.front());
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p)) {
            t->fightData.attackId = a->getID();
            if (f.enemyIdList.empty()) firstEnemy = t;
            a->addEnemyId(t->getID());
        }
    f.attackType = g.cur.attackType;
    f.skillID = 0;
    bool left = a->getIsLeft();
    switch (g.cur.attackType) {
        case g_Fight_AttackType_Transform:
            raise(g_Event_SetFightRoleZorder, left);
            raise(g_Event_Transform_BlackScreen, g.cur.attackRolePos, g.cur.beAttackRolePosList);
            break;
        case g_Fight_AttackType_SkillAtk:
        case g_Fight_AttackType_TransSkillAtk: {
            const auto* s = a->getRoleSkillByPos(slotOf(g.cur.attackType));
            const auto& info = s ? infoOf(*s) : fightTables::skill(0);
            f.skillID = s ? s->id : 0;
            a->countTargetPos(info.skillAttackPos, info.skillOffsetX, info.skillOffsetY, firstEnemy);
            raise(g_Event_SetFightRoleZorder, left);
            if (g.cur.attackType == g_Fight_AttackType_TransSkillAtk)
                raise(g_Event_SkillAtk_ResetZorder, *g.ownerAt[std::size_t(g.cur.attackRolePos)]);
            break;
        }
        default: {
            const auto* s = a->getRoleSkillByPos(slotOf(g.cur.attackType));
            const auto& info = s ? infoOf(*s) : fightTables::skill(0);
            a->countTargetPos(g_Attack_Pos_Normal, info.attackOffsetX, info.attackOffsetY, firstEnemy);
            raise(g_Event_SetFightRoleZorder, left);
            break;
        }
    }
    g.seq = g_Fight_Seq_Playing;
    g.presenter->playRecord(g.cur, *a);
    // A presenter that played the whole record at once: its falls count from now.
    if (recordDone()) finishRecord();
    return true;
}

// The current record played whole at once: every sub-hit in the ledger's order, which is the record's
// target order, then the targets and the attacker done. False for any other record.
bool applyWholeRecord(const AttackInfo& record, Role& attacker) {
    if (&record != &g.cur || !g.hasCur || attacker.getID() != g.ledgerAttacker) return false;
    if (g.ledgerState == State::Ledger::Due) {
        // Nothing applied yet: straight from the hit lists, without the ledger. From here every
        // sub-hit counts as applied, should the ledger be asked for (a fall asks).
        g.ledgerState = State::Ledger::Whole;
        for (const auto& hits : g.cur.hurtInfoList)
            if (Role* t = hits.empty() ? nullptr : at(hits.front().nPos))
                for (const auto& h : hits) t->modifyHp(h);
    } else {
        ensureLedger();
        for (auto& e : g.ledger) {
            Role* t = at(e.pos);
            const auto& hits = g.cur.hurtInfoList[e.list];
            for (std::size_t k = 0; k < e.count; ++k) {
                if (g.applied[e.first + k] == g.playNumber) continue;
                g.applied[e.first + k] = g.playNumber;
                --g.unapplied;
                if (t) t->modifyHp(hits[k]);
            }
        }
    }
    for (int pos : record.beAttackRolePosList)
        if (Role* t = at(pos)) t->setCurFightActionEnd(true);
    attacker.setCurFightActionEnd(true);
    return true;
}

// The record's parts are all done: sub-hits no part applied are applied in target order (and
// logged), then the falls of the record are handled in target order, so the transform queue is the
// same whatever order the animations applied the hits in.

void finishRecord() {
    // A ledger never asked for: no part applied anything, so every sub-hit is late.
    if (g.ledgerState == State::Ledger::Due) makeLedger();
    if (g.unapplied > 0) {
        int late = 0;
        for (auto& e : g.ledger) late += applyEntryRest(e);
        if (late > 0)
            Log::warn("battle: sub-hits left unapplied by the presentation were applied at the record's end", late);
    }
    g.ledger.clear();
    g.ledgerAttacker = 0;
    g.ledgerState = State::Ledger::None;
    if (!g.pendingFalls.empty()) handlePendingFalls();
    g.curFinished = true;
}

}  // namespace fightMgr::detail

namespace fightMgr {

using namespace detail;

// --- The sub-hit ledger ---

int noteBlow(int attackerId, int targetPos) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e ? ++e->blows : 0;
}

int getBlowCount(int attackerId, int targetPos) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e ? e->blows : 0;
}

bool applySubHit(int attackerId, int targetPos, int n) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e && n >= 1 && applyEntryHit(*e, std::size_t(n) - 1);
}

int applyRemainingSubHits(int attackerId, int targetPos) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e ? applyEntryRest(*e) : 0;
}

int getAppliedSubHits(int targetPos) {
    if (g.hasCur) ensureLedger();
    for (auto& e : g.ledger)
        if (e.pos == targetPos) {
            auto from = g.applied.begin() + std::ptrdiff_t(e.first);
            return int(std::count(from, from + std::ptrdiff_t(e.count), g.playNumber));
        }
    return 0;
}

void roleFell(Role& role) {
    bool playing = g.seq == g_Fight_Seq_Playing || g.seq == g_Fight_Seq_Stopped;
    if (g.hasCur && playing && (ensureLedger(), !g.ledger.empty())) {
        if (std::find(g.pendingFalls.begin(), g.pendingFalls.end(), role.getID()) == g.pendingFalls.end())
            g.pendingFalls.push_back(role.getID());
        return;
    }
    processFall(role);
}

bool isFallPending(int entityId) {
    return std::find(g.pendingFalls.begin(), g.pendingFalls.end(), entityId) != g.pendingFalls.end();
}

}  // namespace fightMgr

// --- The null presenter ---

void NullFightPresenter::playRecord(const AttackInfo& record, Role& attacker) {
    if (fightMgr::detail::applyWholeRecord(record, attacker)) return;
    for (int pos : record.beAttackRolePosList) {
        Role* target = fightMgr::detail::at(pos);
        if (!target) continue;
        fightMgr::applyRemainingSubHits(attacker.getID(), pos);
        target->setCurFightActionEnd(true);
    }
    attacker.setCurFightActionEnd(true);
}

void NullFightPresenter::tick(Role& fighter) { fighter.setCurFightActionEnd(true); }

void NullFightPresenter::nextWave() {
    fightMgr::initNextFightInfo();
    fightMgr::startWave();
}
