// What a fighter asks of the battle it stands in. The battle engine installs itself once, when the
// program starts; a fighter without a battle (none installed) finds no other fighter, has no fall
// pending and reports its fall to no one.
#pragma once

class Role;

class RoleBattle {
public:
    // The fighter of an entity id in the battle held, or null; the battle keeps it.
    virtual Role* fighterById(int entityId) const = 0;
    // Whether the fighter's fall waits for the end of the record being played.
    virtual bool fallPending(int entityId) const = 0;
    // The fighter's hit points have first reached 0.
    virtual void fell(Role& fighter) = 0;
    // The fight kind of the battle held.
    virtual int fightKind() const = 0;

    // The battle the fighters ask; null before one is installed.
    static RoleBattle* current();
    static void install(RoleBattle* battle);

protected:
    ~RoleBattle() = default;
};
