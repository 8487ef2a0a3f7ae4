// skill: plays the effect animations of one skill attack and tells the skill-attack state when they
// are over. Effects are frame animations placed on the attacker's skeleton or on each target's, each
// node removing itself when its animation ends; a few effect ids have rules of their own (placement,
// repeats, bursts, shakes). Made by the skill-attack state when the skill's presentation row asks for
// effects, dropped when that state is left; completions that arrive later only remove their nodes.
//
// The number of completions expected is fixed at construction: one for every entry with an
// animation on the attacker, one per target for an entry on the targets. An effect that cannot be
// shown (no skeleton, no such target any more, an animation that cannot be built) counts its
// completions at once, so a skill never waits for a node that will never exist.
#pragma once

#include <memory>

#include "game/data/ListRecords.h"

class Role;

class skill {
public:
    // row: the skill's DB_skillShowEffect record (may be null); role: the attacker, whose enemyIdList
    // already holds the attack's targets.
    skill(std::shared_ptr<const tables::SkillShowRecord> row, Role& role);
    ~skill();
    skill(const skill&) = delete;
    skill& operator=(const skill&) = delete;

    // Plays entry i (from 1) of the row's effect list; nothing beyond the list or for an animation id
    // without a DB_AnimationList row.
    void playAttackEffect(int i);
    // True once every effect has ended; never goes back to false.
    bool getEffectEnd() const;
    // Nothing to free: the effect nodes remove themselves. Stops a burst still under way.
    void release();

    int getEffectCount() const;
    int getEffectCmpIndex() const;

    struct Progress;

private:
    std::shared_ptr<const tables::SkillShowRecord> skillData;
    Role* role = nullptr;
    std::shared_ptr<Progress> progress;
};
