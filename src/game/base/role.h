// Role: one fighter on the battlefield. It carries its fight numbers, its place, its battle state, its
// buffs and the bookkeeping of the attack it takes part in; the battle engine (fightMgr) builds and
// drives it. It owns its state machine and its drawn form: the skeleton with the hp bar and its
// decorations, the floating numbers of hits and the death icon.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/data/ConfigTableRow.h"
#include "game/define/fighterDefine.h"  // g_State_Death
#include "game/fight/fightDefine.h"
#include "game/fight/fighterDesc.h"
#include "host/Geometry.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"

class RoleState;

// The colour of a side, on its fighters' life bars and floor rings: own side green, enemies red.
inline constexpr host::Color3B kOwnSideColour{90, 225, 110}, kEnemySideColour{245, 70, 60};

namespace host::ui {
class LoadingBar;
}

// One active buff on a fighter.
struct RoleBuffRecord {
    std::int64_t buffId = 0;
    std::int64_t skillId = 0;  // the skill whose use applied it; its level on the caster sets the amount
    int attackerPos = 0;       // the caster's position
    int existRound = 0;        // age, raised at each round start
};

// The fight numbers of one fighter.
struct RoleFightData {
    std::int64_t nId = 0;  // a hero's career id or a monster row's id
    int nCareerType = 0;
    int nEvoLevel = 0;
    int nStarLevel = 0;
    // The seven attributes in attribute-code order; fixed for the battle.
    std::int64_t nMaxHp = 0, nAttack = 0, nDefense = 0, nSpeed = 0, nAccurate = 0, nMiss = 0, nCrit = 0;
    std::int64_t nHp = 0;  // kept within 0..nMaxHp
    std::vector<FighterSkill> skillList;
    std::array<double, 7> attrPrmArr{1, 1, 1, 1, 1, 1, 1};
    bool bLeft = true;
    host::Vec2 beginPos, enterPos, targetPos, skillPos;
    int attackType = 0;
    std::int64_t skillID = 0;
    int attackId = 0;  // entity id of the fighter attacking this one in the current attack
    std::vector<int> enemyIdList;
    // Every sub-hit of the attack this fighter makes, target after target in the record's order.
    std::vector<hpInfo> reduceHpList;
    bool curFightActionEnd = false;
    int transformAttack = 0;
    std::vector<RoleBuffRecord> buffList;

    // The attribute of a code 1..7 as a real number; 0 for any other code.
    double attr(int code) const;
};

class Role {
public:
    // resouseData: the fighter's DB_career_resouse row; pos: 1..12.
    Role(tables::RowPtr resouseData, bool left, int pos);
    virtual ~Role();
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    // Makes this a new fighter in place, with a new entity id, as the constructor would; its lists
    // keep their room, so a battle built from the fighters of the last one allocates little.
    void rebuild(tables::RowPtr resouseData, bool left, int pos);
    // Leaves the battle as a dropped fighter does: its drawing goes off the screen, its state machine
    // goes and its life token expires.
    void retire();

    // Fills the fight data from a hero descriptor or a DB_monster_battle row.
    void setFellowFightData(const FighterDesc& hero);
    void setMonsterFightData(const tables::ConfigTableRow& monster);
    // The fight numbers of a DB_monster_battle row, as a descriptor (its career id is the row's id).
    static FighterDesc monsterDescriptor(const tables::ConfigTableRow& monster);

    int getID() const { return entityID; }
    // Made on first use: a battle played without its states (the null presenter) makes none.
    RoleState* getRoleStateMachine() const;
    bool getIsLeft() const { return fightData.bLeft; }
    int getCurPos() const { return curPos; }
    int getCurRoleState() const { return curRoleState; }
    void setCurRoleState(int state) { curRoleState = state; }
    int getCurSequenceType() const { return curSequenceType; }
    void setCurSequenceType(int type) { curSequenceType = type; }
    bool getCurFightActionEnd() const { return fightData.curFightActionEnd; }
    void setCurFightActionEnd(bool done) { fightData.curFightActionEnd = done; }
    // Below g_State_Death.
    bool isStanding() const { return curRoleState < g_State_Death; }

    // Asked many times a record, so kept inline.
    const FighterSkill* getRoleSkillByPos(int slot) const {
        for (const auto& s : fightData.skillList)
            if (s.pos == slot) return &s;
        return nullptr;
    }
    const FighterSkill* getRoleSkillBySkillId(std::int64_t skillId) const {
        for (const auto& s : fightData.skillList)
            if (s.id == skillId) return &s;
        return nullptr;
    }
    void addEnemyId(int entityId) { fightData.enemyIdList.push_back(entityId); }

    // Sets targetPos (and skillPos for g_Attack_Pos_MidAttacter) from a position kind and an x offset.
    void countTargetPos(int kind, double offsetX, double offsetY);
    // The same with the fighter of the first entry of the enemy list given (null when none).
    void countTargetPos(int kind, double offsetX, double offsetY, const Role* firstEnemy);
    // The n-th (from 1) sub-hit this attacker deals to the target at pos in the current attack.
    const hpInfo* getHpInfoByBeAttackerPos(int pos, int n) const;
    // Applies one hit or heal: hit points stay within 0..nMaxHp; the first fall to 0 makes the
    // fighter fallen and tells the battle. Inline: a battle applies every sub-hit through it.
    void modifyHp(const hpInfo& hit) {
        auto& f = fightData;
        f.nHp = std::clamp<std::int64_t>(f.nHp + hit.nHp, 0, std::max<std::int64_t>(f.nMaxHp, 0));
        if (curRoleArmature || f.nHp <= 0) hitTaken(hit);
    }

    void addBuffByBuffId(std::int64_t buffId, std::int64_t skillId, int casterPos);
    void removeBuffByBuffId(std::int64_t buffId);
    bool checkBuffExist(std::int64_t buffId) const;
    void clearBuff();
    // Ages the buffs at a round's start; one that has lasted its rounds goes.
    void updateBuffList() {
        if (!fightData.buffList.empty()) ageBuffs();
    }
    // Changes whenever the buff list gains, loses or replaces a record (not when records only age),
    // and is never the same for two different lists of the program's run; 0 before any change.
    std::uint64_t buffStamp() const { return buffStamp_; }

    // Clears the per-attack bookkeeping.
    void resetFightState() {
        curSequenceType = 0;
        fightData.curFightActionEnd = false;
        fightData.attackId = 0;
        fightData.skillID = 0;
        fightData.reduceHpList.clear();
        fightData.enemyIdList.clear();
    }
    // The reset between waves: full hit points, no buffs, normal form; a fallen fighter stays out.
    void resetFightInfo(bool revive);

    // Ticks the fighter's part in the current attack: its state machine.
    virtual void update(float dt);

    // --- Drawing ---
    // Makes the skeleton of the normal or the transformed form with its hp bar and decorations, and
    // the death icon when there is none; the caller has taken the old skeleton off the screen.
    void loadRoleRes(bool transformed);
    // Takes the skeleton and the death icon off the screen and drops them.
    void removeRoleRes();
    // The skeleton facing the enemy (scale 1, horizontal scale -1 on the left side), or null.
    host::SkeletonAnimation* getCurRoleAniAction();
    // Plays an animation on track 0 ("skillAtk": the skill row's chain); true when one was started.
    bool setActionType(std::string_view name, bool loop);
    // One step of the run toward the destination of the current sequence; true on arrival.
    bool checkMoveIsEnd(float dt);
    // The floating number of a hit or heal.
    void hpHurtEffect(const hpInfo& hit);
    // A point given from the fighter's feet, in its skeleton's own space (whose origin is the corner
    // of the figure's box; the feet are its anchor point).
    host::Vec2 fromFeet(host::Vec2 offset) const {
        return curRoleArmature ? curRoleArmature->getAnchorPointInPoints() + offset : offset;
    }
    // Hides the skeleton and plays the death icon's animation.
    void createDeathIconAni();
    // Expires with the fighter: callbacks of actions on its nodes check it before calling back.
    std::weak_ptr<void> lifeToken() const {
        if (!life_) life_ = std::make_shared<char>(0);
        return life_;
    }

    int entityID = 0;
    tables::RowPtr resouseData;
    int curPos = 0;
    int curSequenceType = 0;
    int curRoleState = 0;
    RoleFightData fightData;

    mutable std::unique_ptr<RoleState> stateMachine;
    host::SkeletonAnimationPtr curRoleArmature;
    std::shared_ptr<host::ui::LoadingBar> hpBar;
    host::SpritePtr deathAni;
    bool transformedForm = false;  // the skeleton shown is the transformed form's
    float playedSeconds = 0;       // length of the animations played once that its skeletons have started

private:
    void ageBuffs();
    // The rest of modifyHp, for a drawn fighter or one at 0.
    void hitTaken(const hpInfo& hit);
    void updateHpBar();
    void buffsChanged();
    mutable std::shared_ptr<char> life_;  // made when a token is first asked for
    std::uint64_t buffStamp_ = 0;
};
using RolePtr = std::shared_ptr<Role>;
