// fightMgr: the battle engine. It holds the one battle in progress: the two teams on the twelve
// positions, the waves, the turn order, the transform queue, the attack being played, the sequence
// state, the stars and the automatic-fighting switch. Every outcome of an attack (targets, sub-hits,
// criticals, misses, buffs) is fixed when its record is produced, from the battle's own seeded
// generator; a presenter (fightPresenter.h) plays the records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/base/role.h"
#include "game/fight/battleSetup.h"
#include "game/fight/fightDefine.h"
#include "game/fight/fighterDesc.h"

class FightPresenter;
class FightScreens;

namespace fightMgr {

// Registers the wave start on g_Event_Start_Fight (once however often it runs), drops a battle still
// held and clears the kept choice of automatic fighting; runs at start-up and again at an account
// switch.
void init();
void Release();
// The per-frame step: ticks the current record's fighters and goes on when all are done.
void update(float dt);

// Builds a new battle from the current fight kind, the player's formation and the mode's enemies.
// False, with a log line and no battle, when the set-up cannot give a battle that can end.
bool InitFightInfo();
// Builds a new battle from a given set-up (replays, tests, benchmarks).
bool InitFightInfo(const BattleSetup& setup);
// Builds the next wave: the player's survivors reset, new enemies.
void initNextFightInfo();
// Builds the scripted opening battle.
void initDramInfo();
// Drops the battle; nothing is in sequence afterwards (getSequenceState() is 0).
void ReleaseFightInfo();

// The loading screen's lists: animation ids (DB_AnimationList) and fighters' entity ids.
void LoadFightNeedRes();
std::vector<int> GetFightResList();
std::vector<int> getRoleResList();
void ReleaseFightNeedRes();

RolePtr GetFightRoleByRoleId(int entityId);
RolePtr GetFightRoleByRolePos(int pos);
// The fighters built on a side for the current wave, fallen ones included.
int GetLeftOrRightRoleCount(bool left);
int GetCurFightWaveIndex();
int GetCurTotalWave();
int GetCurRound();
// 0 none, 1 waiting, 2 playing, 3 over, 4 stopped, 5 error.
int getSequenceState();
// The record being played or last played; null before the first.
const AttackInfo* getCurAttackInfo();
bool isBattleHeld();

// Starts the wave (the g_Event_Start_Fight handler).
void startWave();
// Continues after a played record.
void GoOnProduceSequence(const AttackInfo& record);
// Leads into the next wave.
void EnterToNextFight();
void StopFightSeq();
void ContinueFightSeq();

// Automatic fighting: this battle's flag and the player's kept choice.
void setIsAutoFight(bool on);
bool getIsAutoFight();
bool getGlobalAutoFight();
// Sets the kept choice alone (the account switch clears it for the next character).
void setGlobalAutoFight(bool on);
bool getIsReview();

// A fighter has just fallen: its transform mark goes, enemies of the other faction may transform.
void UpdateCanTransformList(int entityId);
// The player chose to transform this fighter.
void ActiveRoleTransformState(const RolePtr& role);
// Entity ids waiting to transform, oldest first.
const std::vector<int>& getTransformQueue();

// The sub-hit ledger of the record being played: every sub-hit is applied once, through these.
// attackerId must be the record's attacker (a stale attacker applies nothing).
// A blow reaches the target: its number in this record, from 1 (0 when nothing is being played).
int noteBlow(int attackerId, int targetPos);
int getBlowCount(int attackerId, int targetPos);
// Applies the n-th (from 1) sub-hit for the target unless it has been applied; true when it was now.
bool applySubHit(int attackerId, int targetPos, int n);
// Applies, in order, every sub-hit for the target not applied yet; how many were.
int applyRemainingSubHits(int attackerId, int targetPos);
// Sub-hits applied so far to the target in the record being played.
int getAppliedSubHits(int targetPos);
// A fighter's hit points have first reached 0: while a record plays its fall is handled when the
// record ends (in target order), otherwise at once.
void roleFell(Role& role);
bool isFallPending(int entityId);
// The fight kind of the battle held.
int getFightKind();

// Ends the battle with its outcome.
void SetFightResult(bool won);
// Stars, tutorial jump and the report through the game mode.
void openResultMenu();
int GetFightStar();
bool getIsWin();
// The ids (career id or monster id) of a side's fallen fighters, in team order.
std::vector<std::int64_t> getDeadRoleIdList(bool left);

int GetDramaIndex();
void SetDramaIndex(int index);
void ProduceDramaFightSeq();
void SkipDrama();

// Determinism: the seed of the next battle built (otherwise a fresh random one), the current battle's
// seed, and a digest of every record produced in it.
void setNextBattleSeed(std::uint64_t seed);
std::uint64_t getBattleSeed();
std::uint64_t getRecordDigest();
int getRecordCount();

// The presenter that plays the records; null restores the null presenter.
void setPresenter(std::shared_ptr<FightPresenter> presenter);
// The screens the battle opens (fightScreens.h); null restores the null side.
void setScreens(std::shared_ptr<FightScreens> screens);
FightScreens& screens();

// How many battles have been built since start (diagnostics and tests).
int battlesBuilt();

}  // namespace fightMgr
