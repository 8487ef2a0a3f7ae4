/*
 * Turns attributes and an optional skill formula into the two bases that subHitFrom combines with
 * a draw and a share. The attack's basis doesn't depend on the target, so it can serve all targets
 * of one attack.
 */
#include "game/fight/hitCalculation.h"

#include "game/base/player.h"  // g_Max_Player_Level

namespace fightHit {

Attrs floored(Attrs a) {
    // Negated because a NaN fails every comparison: v < 0 would let it through.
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
    return subHitFrom(targetPos, attackBasisOf(A, f, critFactor), targetBasisOf(A, T, missFactor), share, draw);
}

AttackBasis attackBasisOf(const Attrs& A, const SkillFormula* f, double critFactor) {
    AttackBasis b;
    b.crit = critChance(A[g_Attr_Crit], critFactor);
    // The damage with its skill part is D * percentPar / 100 + grown + initial, added in that order.
    if (f && f->kind == g_Fight_AttackType_SkillAtk) {
        b.skill = true;
        b.grown = f->starGrow / 100 * f->level * f->k * f->growPar / 100;
    } else if (f && f->kind == g_Fight_AttackType_TransSkillAtk) {
        b.skill = true;
        // A straight line over the level: with k at 1, grown + initial is damageInit / 100 at
        // level 0 and starGrow / 100 * level * growPar / 100 at g_Max_Player_Level.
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
