// The hit roll shared by the battle and the duel simulator, and the battle's full sub-hit: miss and
// critical chances with their caps, the draw's bands (critical first), plain damage, the skill
// formulas and the share. Pure functions: the caller supplies the draw.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "game/fight/fightDefine.h"

namespace fightHit {

inline constexpr double kChanceCap = 50;

// Attributes by code: [1] hit points .. [7] critical; [0] unused.
using Attrs = std::array<double, 8>;

// The inline functions of this file are also compiled outside the battle's files, which may fuse
// multiplications and additions: no product in them feeds a sum, so they give the same numbers there.

// Miss chance in percent: 0 when hit reaches dodge, else the excess times the factor, at most 50.
inline double missChance(double hit, double dodge, double factor) {
    if (hit >= dodge) return 0;
    double m = (dodge - hit) * factor;
    return kChanceCap < m ? kChanceCap : m;  // one that is not a number stays so
}
// Critical chance in percent: critical times the factor, at most 50.
inline double critChance(double crit, double factor) {
    double c = crit * factor;
    return kChanceCap < c ? kChanceCap : c;
}
// Plain damage: attack - defence when attack / defence is above 1.05, else 5 % of the defence. A
// defence of 0 takes the whole attack (none for an attack of 0), without dividing by it.
inline double plainDamage(double attack, double defence) {
    if (defence == 0) return attack > 0 ? attack : 0;
    if (attack / defence > 1.05) return attack - defence;
    return 0.05 * defence;
}

enum class Band { Critical, Miss, Ordinary };
// Where a draw 0..100 falls: critical up to the critical chance, then miss up to the miss chance.
inline Band band(int draw, double critChance, double missChance) {
    if (draw <= critChance) return Band::Critical;
    if (draw <= missChance) return Band::Miss;
    return Band::Ordinary;
}

// The skill part of a skill sub-hit.
struct SkillFormula {
    int kind = 0;  // g_Fight_AttackType_SkillAtk or g_Fight_AttackType_TransSkillAtk
    double percentPar = 0, growPar = 0, damageInit = 0;
    double starGrow = 0;  // skilldamage1_grow for a skill, skilldamage2_grow for a transform skill
    double level = 0;     // the slot skill's level
    double k = 1;         // the attacker's attack multiplier
};

// One sub-hit of the battle on the target at targetPos. A and T already hold the buffs; entries below
// 0 count as 0. formula is null for a normal kind or when a row is missing.
hpInfo subHit(int targetPos, Attrs A, Attrs T, const SkillFormula* formula, double share, int draw,
              double missFactor = 0.01, double critFactor = 0.01);
// The attributes with every entry below 0 (or not a number) made 0.
Attrs floored(Attrs a);
// subHit for attributes already floored (a battle floors each fighter's once per attack).
hpInfo subHitOf(int targetPos, const Attrs& A, const Attrs& T, const SkillFormula* formula, double share, int draw,
                double missFactor = 0.01, double critFactor = 0.01);

// What the sub-hits of one attack share whatever the target: the critical chance and the skill
// formula's parts that neither the target, the draw nor the share change.
struct AttackBasis {
    double crit = 0;
    bool skill = false;  // a skill formula applies: damage * percentPar / 100 + grown + initial
    double percentPar = 0, grown = 0, initial = 0;
};
AttackBasis attackBasisOf(const Attrs& A, const SkillFormula* formula, double critFactor = 0.01);
// What they share on one target: the miss chance and the plain damage.
struct TargetBasis {
    double miss = 0, plain = 0;
};
inline TargetBasis targetBasisOf(const Attrs& A, const Attrs& T, double missFactor = 0.01) {
    return {missChance(A[g_Attr_Accurate], T[g_Attr_Miss], missFactor),
            plainDamage(A[g_Attr_Attack], T[g_Attr_Defense])};
}
// One sub-hit from its bases; subHitOf is this on the bases of its attributes and formula, to the
// last bit. Inline, so that the sub-hit is made where it is stored.
inline hpInfo subHitFrom(int targetPos, const AttackBasis& a, const TargetBasis& t, double share, int draw) {
    Band b = band(draw, a.crit, t.miss);
    double D = b == Band::Critical ? 1.5 * t.plain : b == Band::Miss ? 0 : t.plain;
    if (a.skill) D = D * a.percentPar / 100 + a.grown + a.initial;
    double x = D * share;
    // Table values far outside the game's range must not overflow the record: the hit is floored
    // and kept within +-1e15, a hit that is not a number is 0.
    constexpr double kLimit = 1e15;
    std::int64_t hit;
    if (x > -kLimit && x < kLimit) {
        // The floor by way of the whole part, exact in this range.
        hit = static_cast<std::int64_t>(x);
        hit -= static_cast<double>(hit) > x;
    } else {
        hit = std::isnan(x) ? 0 : x > 0 ? static_cast<std::int64_t>(kLimit) : -static_cast<std::int64_t>(kLimit);
    }
    hpInfo h;
    h.nPos = targetPos;
    h.nHp = -hit;
    h.type = h.nHp > 0 ? g_Blood_Up : b == Band::Critical ? g_Blood_Crit : g_Blood_Down;
    return h;
}

}  // namespace fightHit
