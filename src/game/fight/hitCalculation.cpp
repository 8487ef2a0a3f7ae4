#include "game/fight/hitCalculation.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"  // g_Max_Player_Level

namespace fightHit {

double missChance(double hit, double dodge, double factor) {
    if (hit >= dodge) return 0;
    return std::min((dodge - hit) * factor, kChanceCap);
}

double critChance(double crit, double factor) { return std::min(crit * factor, kChanceCap); }

double plainDamage(double attack, double defence) {
    if (defence == 0) return attack > 0 ? attack : 0;
    if (attack / defence > 1.05) return attack - defence;
    return 0.05 * defence;
}

Attrs floored(Attrs a) {
    for (double& v : a)
        if (!(v >= 0)) v = 0;
    return a;
}

hpInfo subHit(int targetPos, Attrs A, Attrs T, const SkillFormula* f, double share, int draw, double missFactor,
              double critFactor) {
    return subHitOf(targetPos, floored(A), floored(T), f, share, draw, missFactor, critFactor);
}

hpInfo subHitOf(int targetPos, const Attrs& A, const Attrs& T, const SkillFormula* f, double share, int draw,
                double missFactor, double critFactor) {
    return subHitFrom(targetPos, basisOf(A, T, f, missFactor, critFactor), share, draw);
}

HitBasis basisOf(const Attrs& A, const Attrs& T, const SkillFormula* f, double missFactor, double critFactor) {
    HitBasis b;
    b.miss = missChance(A[g_Attr_Accurate], T[g_Attr_Miss], missFactor);
    b.crit = critChance(A[g_Attr_Crit], critFactor);
    b.plain = plainDamage(A[g_Attr_Attack], T[g_Attr_Defense]);
    // The damage with its skill part is D * percentPar / 100 + grown + initial, added in that order.
    if (f && f->kind == g_Fight_AttackType_SkillAtk) {
        b.skill = true;
        b.grown = f->starGrow / 100 * f->level * f->k * f->growPar / 100;
    } else if (f && f->kind == g_Fight_AttackType_TransSkillAtk) {
        b.skill = true;
        b.grown =
            ((f->starGrow / 100 * g_Max_Player_Level * f->growPar / 100 - f->damageInit / 100) / g_Max_Player_Level) *
            f->level * f->k;
    }
    if (b.skill) {
        b.percentPar = f->percentPar;
        b.initial = f->damageInit / 100;
    }
    return b;
}

}  // namespace fightHit
