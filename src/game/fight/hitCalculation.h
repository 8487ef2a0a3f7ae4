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

// Miss chance in percent: 0 when hit reaches dodge, else the excess times the factor, at most 50.
double missChance(double hit, double dodge, double factor);
// Critical chance in percent: critical times the factor, at most 50.
double critChance(double crit, double factor);
// Plain damage: attack - defence when attack / defence is above 1.05, else 5 % of the defence. A
// defence of 0 takes the whole attack (none for an attack of 0), without dividing by it.
double plainDamage(double attack, double defence);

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

// What the sub-hits of one attack on one target share: the chances, the plain damage and the skill
// formula's parts that neither the draw nor the share change. subHitOf is subHitFrom on the basis of
// its attributes and formula, to the last bit.
struct HitBasis {
    double miss = 0, crit = 0, plain = 0;
    bool skill = false;  // a skill formula applies: damage * percentPar / 100 + grown + initial
    double percentPar = 0, grown = 0, initial = 0;
};
HitBasis basisOf(const Attrs& A, const Attrs& T, const SkillFormula* formula, double missFactor = 0.01,
                 double critFactor = 0.01);
// Inline, so that the sub-hit is made where it is stored. No product here feeds a sum, so a compiler
// that fuses multiplications and additions gives the same numbers.
inline hpInfo subHitFrom(int targetPos, const HitBasis& basis, double share, int draw) {
    Band b = band(draw, basis.crit, basis.miss);
    double D = b == Band::Critical ? 1.5 * basis.plain : b == Band::Miss ? 0 : basis.plain;
    if (basis.skill) D = D * basis.percentPar / 100 + basis.grown + basis.initial;
    double hit = std::floor(D * share);
    if (std::isnan(hit)) hit = 0;
    // Table values far outside the game's range must not overflow the record.
    constexpr double kLimit = 1e15;
    if (!(hit > -kLimit)) hit = -kLimit;
    if (hit > kLimit) hit = kLimit;
    hpInfo h;
    h.nPos = targetPos;
    h.nHp = -static_cast<std::int64_t>(hit);
    h.type = h.nHp > 0 ? g_Blood_Up : b == Band::Critical ? g_Blood_Crit : g_Blood_Down;
    return h;
}

}  // namespace fightHit
