// Producing an attack: the kind a fighter can make, its targets, its buffs and its sub-hits, every
// outcome drawn from the battle's generator when the record is made.
#include "game/fight/fightManager.h"

#include <cstdint>
#include <vector>

#include "game/fight/fightState.h"
#include "game/state/stateDefine.h"

namespace fightMgr::detail {
namespace {

// The star row of a fighter of the wave, looked up once for its position and star level.
const fightTables::StarInfo* starOf(const Role& r) {
    auto p = std::size_t(r.getCurPos());
    int level = r.fightData.nStarLevel;
    if (p > 12 || g.byPos[p] != &r) return fightTables::risingStar(level);
    if (g.starLevelAt[p] != level) {
        g.starAt[p] = fightTables::risingStar(level);
        g.starLevelAt[p] = level;
    }
    return g.starAt[p];
}

// Entries below 0 (or not a number) count as 0.
void floorAttrs(fightHit::Attrs& a) {
    for (double& v : a) v = v >= 0 ? v : 0.0;
}

// What one buff record adds to the attribute of a code (negative for a cut), at a skill level.
double buffEffect(const fightTables::BuffInfo& row, int code, int level) {
    double sign = row.isDebuff == 1 ? -1 : 1, v = 0;
    if (row.code1 == code) v += sign * (row.init1 / 100 + row.grow1 / 100 * level);
    if (row.code2 == code) v += sign * (row.init2 / 100 + row.grow2 / 100 * level);
    return v;
}

// The attributes of the fighter on pos for the hit calculation, floored at 0: its own plus its buffs
// at the casters' levels. A fighter without buffs reads its floored attributes; one with buffs has
// them worked out once for each state of its buff list.
[[gnu::noinline]] const fightHit::Attrs& workOutBuffedAttrs(int pos, const Role& r);
inline const fightHit::Attrs& hitAttrs(int pos) {
    const Role& r = *g.field[std::size_t(pos)];
    if (r.fightData.buffList.empty()) return g.flooredAttrs[std::size_t(pos)];
    if (g.buffedStamp[std::size_t(pos)] == r.buffStamp()) return g.buffedAttrs[std::size_t(pos)];
    return workOutBuffedAttrs(pos, r);
}

// The buffed attributes of the fighter on pos for the state of its buffs now.
const fightHit::Attrs& workOutBuffedAttrs(int pos, const Role& r) {
    fightHit::Attrs& a = g.buffedAttrs[std::size_t(pos)];
    g.buffedStamp[std::size_t(pos)] = r.buffStamp();
    a = g.baseAttrs[std::size_t(pos)];
    for (const auto& rec : r.fightData.buffList) {
        Role* caster = at(rec.attackerPos);
        const auto* row = fightTables::buff(rec.buffId);
        const FighterSkill* s = caster ? caster->getRoleSkillBySkillId(rec.skillId) : nullptr;
        if (!row || !s) continue;
        for (int c = 1; c <= 7; ++c) a[std::size_t(c)] += buffEffect(*row, c, s->level);
    }
    floorAttrs(a);
    return a;
}

void applyBuff(std::int64_t buffId, std::int64_t skillId, Role& attacker, const std::vector<int>& targets) {
    const auto* row = fightTables::buff(buffId);
    if (!row) return;
    int pos = attacker.getCurPos();
    switch (row->buffType) {
        case g_Fight_Buff_AddTo_Self: attacker.addBuffByBuffId(buffId, skillId, pos); break;
        case g_Fight_Buff_AddTo_BeAttacker:
            for (int t : targets)
                if (Role* r = at(t)) r->addBuffByBuffId(buffId, skillId, pos);
            break;
        case g_Fight_Buff_AddTo_Partners:
        case g_Fight_Buff_AddTo_AllBeAttackers: {
            bool own = row->buffType == g_Fight_Buff_AddTo_Partners;
            auto& team = (attacker.getIsLeft() == own) ? g.leftTeam : g.rightTeam;
            for (auto& r : team)
                if (r->isStanding()) r->addBuffByBuffId(buffId, skillId, pos);
            break;
        }
        default: break;
    }
}

bool isSkillKind(int kind) { return kind == g_Fight_AttackType_SkillAtk || kind == g_Fight_AttackType_TransSkillAtk; }

// The slot skill of a kind when its rows let the attack be produced and played.
const FighterSkill* usableSkill(const Role& r, int kind) {
    const auto* s = r.getRoleSkillByPos(slotOf(kind));
    if (!s) return nullptr;
    const auto& info = infoOf(*s);
    bool ok = isSkillKind(kind) ? info.hasRow && info.hasSkillShow : info.hasAttackShow;
    return ok ? s : nullptr;
}

// The kind actually made: a skill without its rows falls back to the plain attack of its form, then
// to the untransformed plain attack; 0 when nothing can be made (the fighter passes its turn). skill
// is set to the slot skill of the kind made.
int usableKind(const Role& r, int kind, const FighterSkill*& skill) {
    static constexpr int kFallback[6][3] = {
        {0},
        {g_Fight_AttackType_NormalAtk},
        {g_Fight_AttackType_SkillAtk, g_Fight_AttackType_NormalAtk},
        {g_Fight_AttackType_TransNormalAtk, g_Fight_AttackType_NormalAtk},
        {g_Fight_AttackType_TransSkillAtk, g_Fight_AttackType_TransNormalAtk, g_Fight_AttackType_NormalAtk},
        {0}};
    if (kind < 1 || kind > 4) return 0;
    for (int k : kFallback[kind]) {
        skill = k ? usableSkill(r, k) : nullptr;
        if (skill) return k;
    }
    return 0;
}

std::vector<hpInfo> spareHitList() {
    if (g.spareHitLists.empty()) return {};
    std::vector<hpInfo> list = std::move(g.spareHitLists.back());
    g.spareHitLists.pop_back();
    return list;
}

// Cuts the record's hit lists to its first n, keeping the others' room for later records.
[[gnu::noinline]] void spareHitListsFrom(AttackInfo& rec, std::size_t n);
inline void keepHitLists(AttackInfo& rec, std::size_t n) {
    if (rec.hurtInfoList.size() > n) spareHitListsFrom(rec, n);
}
void spareHitListsFrom(AttackInfo& rec, std::size_t n) {
    while (rec.hurtInfoList.size() > n) {
        g.spareHitLists.push_back(std::move(rec.hurtInfoList.back()));
        rec.hurtInfoList.pop_back();
    }
}

// The record's hit lists, for an attack with the slot skill of its kind and that skill's rows.
void hurtList(AttackInfo& rec, Role& attacker, const FighterSkill& slot, const fightTables::SkillInfo& info) {
    static const std::vector<double> kWhole{1.0};
    const std::vector<double>* shares = &kWhole;
    fightHit::SkillFormula formula;
    const fightHit::SkillFormula* f = nullptr;
    if (isSkillKind(rec.attackType)) {
        shares = &info.shares;
        const auto* star = starOf(attacker);
        if (info.hasRow && star) {
            bool trans = rec.attackType == g_Fight_AttackType_TransSkillAtk;
            formula = {rec.attackType,
                       info.percentPar,
                       info.growPar,
                       info.damageInit,
                       trans ? star->skillGrow2 : star->skillGrow1,
                       double(slot.level),
                       attacker.fightData.attrPrmArr[1]};
            f = &formula;
        }
    }
    const fightHit::Attrs& A = hitAttrs(attacker.getCurPos());
    const fightHit::AttackBasis basis = fightHit::attackBasisOf(A, f);
    // The lists of the record this one replaces keep their room.
    std::size_t n = 0;
    for (int pos : rec.beAttackRolePosList) {
        if (!at(pos)) continue;
        const fightHit::TargetBasis onTarget = fightHit::targetBasisOf(A, hitAttrs(pos));
        if (n == rec.hurtInfoList.size()) rec.hurtInfoList.push_back(spareHitList());
        auto& list = rec.hurtInfoList[n++];
        list.clear();
        for (double share : *shares) list.push_back(fightHit::subHitFrom(pos, basis, onTarget, share, g.rng.draw100()));
    }
    keepHitLists(rec, n);
}

// Empties a record for the next one, keeping its room (its hit lists are made again by hurtList).
void clearRecord(AttackInfo& rec) {
    rec.attackRolePos = 0;
    rec.attackType = 0;
    rec.beAttackRolePosList.clear();
}

}  // namespace

double buffedOrderSpeed(const Role& r) {
    double v = double(r.fightData.nSpeed);
    for (const auto& rec : r.fightData.buffList) {
        const auto* row = fightTables::buff(rec.buffId);
        const FighterSkill* s = r.getRoleSkillBySkillId(rec.skillId);
        if (row && s) v += buffEffect(*row, g_Attr_Speed, s->level);
    }
    return v;
}

int slotOf(int kind) {
    return kind == g_Fight_AttackType_TransNormalAtk || kind == g_Fight_AttackType_TransSkillAtk
               ? g_Skill_TransformSkillPos
               : g_Skill_NormalSkillPos;
}

// A fighter's attack (not a transformation); false when it has nothing it can attack with.
bool produceAttack(Role& r, AttackInfo& rec) {
    int kind;
    if (r.getCurRoleState() == g_State_Transform_Atk)
        kind = r.fightData.transformAttack > 0 ? g_Fight_AttackType_TransNormalAtk : g_Fight_AttackType_TransSkillAtk;
    else
        kind = g.round % 2 == 1 ? g_Fight_AttackType_NormalAtk : g_Fight_AttackType_SkillAtk;
    const FighterSkill* skill = nullptr;
    kind = usableKind(r, kind, skill);
    if (!kind) return false;
    const auto& info = infoOf(*skill);
    clearRecord(rec);
    rec.attackRolePos = r.getCurPos();
    rec.attackType = kind;
    r.fightData.skillID = skill->id;
    int range = isSkillKind(kind) ? info.skillRange : info.attackRange;
    fightTarget::choose(g.field, r.getCurPos(), range, g.rng, rec.beAttackRolePosList);
    if (isSkillKind(kind) && r.getRoleSkillByPos(g_Skill_BuffSkillPos)) {
        if (info.buff > 0) applyBuff(info.buff, skill->id, r, rec.beAttackRolePosList);
        if (info.relationId > 0) {
            const auto& related = fightTables::skill(info.relationId);
            if (related.buff > 0) applyBuff(related.buff, skill->id, r, rec.beAttackRolePosList);
        }
    }
    hurtList(rec, r, *skill, info);
    return true;
}

// The transformation record of a queued fighter: it eats the first corpse of the other faction on
// the other side.
void produceTransform(Role& r, AttackInfo& rec) {
    clearRecord(rec);
    keepHitLists(rec, 0);
    rec.attackRolePos = r.getCurPos();
    rec.attackType = g_Fight_AttackType_Transform;
    int base = r.getIsLeft() ? 7 : 1;
    for (int p = base; p < base + 6; ++p) {
        Role* c = at(p);
        if (c && c->getCurRoleState() == g_State_Death && c->fightData.nCareerType != r.fightData.nCareerType) {
            c->setCurRoleState(g_State_beEat);
            rec.beAttackRolePosList.push_back(p);
            break;
        }
    }
}

}  // namespace fightMgr::detail
