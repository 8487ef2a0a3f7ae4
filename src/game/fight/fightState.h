// The battle engine's state and the steps its files share, for the files of the fightMgr namespace
// only: fightManager.cpp (start-up and what the battle tells), fightTeams.cpp (the sides and their
// waves), fightAttacks.cpp (producing attacks), fightTurns.cpp (the turn loop), fightRecord.cpp (a
// record played and its sub-hit ledger), fightTransform.cpp (transformations), fightOutcome.cpp (the
// battle's end) and fightDrama.cpp (the opening battle's script).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/base/role.h"
#include "game/data/ConfigTableRow.h"
#include "game/define/GlobalDefine.h"
#include "game/fight/battleRandom.h"
#include "game/fight/battleSetup.h"
#include "game/fight/fightDefine.h"
#include "game/fight/fightPresenter.h"
#include "game/fight/fightTables.h"
#include "game/fight/hitCalculation.h"
#include "game/fight/recentEntries.h"
#include "game/fight/targeting.h"
#include "game/mgr/eventManager.h"

namespace fightMgr::detail {

// The sub-hits of the record being played for one of its targets: which have been applied and how
// many blows the target has taken.
struct LedgerEntry {
    int pos = 0;
    std::size_t list = 0;   // index into the record's hurtInfoList
    std::size_t first = 0;  // its flags in State::applied
    std::size_t count = 0;
    int blows = 0;
};

// A monster row made into a fighter's numbers once: its descriptor and the rows it came from.
struct MonsterEntry {
    tables::RowPtr row, evolution;
    FighterDesc desc;  // resouseData null: the row or its look is missing
};

struct State {
    bool held = false;  // a battle is built
    int fightKind = 0;
    BattleSetup setup;
    std::vector<RolePtr> leftTeam, rightTeam;
    // The fighters of the wave by position 1..12 (index 0 unused), as indexPositions lays them out:
    // the fighter and its owning pointer in its team, as the targeting reads them, by entity id, and
    // their attributes before buffs as the hit calculation reads them (fixed for the battle). The
    // teams change only while the positions are cleared, so the owners' places stay valid.
    std::array<Role*, 13> byPos{};
    std::array<const RolePtr*, 13> ownerAt{};
    // The star row of each position's fighter, for the star level it was looked up at.
    std::array<const fightTables::StarInfo*, 13> starAt{};
    std::array<int, 13> starLevelAt{};
    fightTarget::Field field{};
    std::array<int, 13> idAt{};
    std::array<fightHit::Attrs, 13> baseAttrs{}, flooredAttrs{};
    // A buffed fighter's attributes as the hit calculation reads them, worked out for the buff list
    // whose stamp is kept with them (0: none yet). Its casters hold their places for the wave.
    std::array<fightHit::Attrs, 13> buffedAttrs{};
    std::array<std::uint64_t, 13> buffedStamp{};
    // turnOrder: the positions of the wave's standing fighters in the order they act this round (a
    // position holds the same fighter for the whole wave). transformQueue: entity ids.
    std::vector<int> turnOrder, transformQueue;
    // Every occupied position: first the sortedStanding that the last sort of the wave ordered (the
    // standing then), then the fallen it left out; and the speeds it sorted by.
    std::array<int, 12> sortedOrder{};
    std::size_t sortedPositions = 0, sortedStanding = 0;
    std::array<double, 13> sortedSpeed{};
    int turnPointer = 0;
    AttackInfo cur;
    bool hasCur = false;
    bool curFinished = false;  // the current record's end has been handled
    int waveIndex = 0, totalWaves = 0, round = 0;
    int seq = g_Fight_Seq_None;
    int stars = 0;
    bool isWin = false;
    bool autoFight = false, keptAutoFight = false;
    std::set<int> resList, roleResList;
    int dramaIndex = 0;
    BattleRandom rng;
    std::uint64_t seed = 0;
    std::optional<std::uint64_t> nextSeed;
    std::uint64_t digest = 0;
    int records = 0;
    std::shared_ptr<FightPresenter> presenter = std::make_shared<NullFightPresenter>();
    int built = 0;
    std::vector<LedgerEntry> ledger;  // one entry per target of the current record
    // The ledger is made when first asked for: a presenter that plays every record whole at once
    // never asks. Due: not made, nothing applied; Whole: not made, every sub-hit applied.
    enum class Ledger { None, Due, Whole, Made } ledgerState = Ledger::None;
    // For every sub-hit of the current record, the number of the record played that applied it: a
    // flag set in the current record reads as set, any other as clear, so none need clearing.
    std::vector<std::uint32_t> applied;
    std::uint32_t playNumber = 0;
    std::size_t unapplied = 0;  // sub-hits of the current record not applied yet
    AttackInfo next;            // the record being produced; it trades places with cur, so both keep their room
    std::unordered_map<std::int64_t, MonsterEntry> monsters;
    fightRecent::RecentEntries<MonsterEntry, 32> recentMonsters;  // entries in monsters
    std::uint64_t monstersChecked = 0;               // the tables' data generation the descriptors were last checked at
    int ledgerAttacker = 0;                          // entity id of the current record's attacker
    std::vector<int> pendingFalls;                   // fallen during the record, handled when it ends
    std::vector<Role*> tickList;                     // kept between frames to spare allocations
    std::vector<std::vector<hpInfo>> spareHitLists;  // hit lists of earlier records, kept for their room
    std::vector<int> marked, fallsHandled, fallOrder;  // working lists kept for their room
    // Fighters dropped that nothing else held, rebuilt in place as the next ones.
    std::vector<RolePtr> spare;
};
// The one battle, defined in fightManager.cpp.
extern State g;

// The start of the record digest, which folds in every record played.
inline constexpr std::uint64_t kDigestBasis = 0xcbf29ce484222325ULL;

// Raises a battle event at once; one that nothing listens to costs nothing (most of them while the
// battle runs headless).
template <class... A>
[[gnu::noinline]] void dispatchNow(int id, A&&... args) {
    eventmgr::dispatchEvent(id, 0, std::forward<A>(args)...);
}
template <class... A>
[[gnu::always_inline]] inline void raise(int id, A&&... args) {
    if (eventmgr::listenerCount(id) > 0) dispatchNow(id, std::forward<A>(args)...);
}

// --- Teams (fightTeams.cpp) ---

inline Role* at(int pos) { return unsigned(pos - 1) < 12u ? g.byPos[std::size_t(pos)] : nullptr; }

// Every fighter of the battle stands on its position, so the twelve places hold them all.
inline Role* byId(int entityId) {
    for (std::size_t p = 1; p <= 12; ++p)
        if (g.idAt[p] == entityId) return g.byPos[p];
    return nullptr;
}

// A skill's rows, through the pointer the fighter keeps to them.
inline const fightTables::SkillInfo& infoOf(const FighterSkill& s) {
    return s.info ? *s.info : fightTables::skill(s.id);
}

template <class Fn>
void forEachFighter(Fn&& fn) {
    for (auto& r : g.leftTeam) fn(*r);
    for (auto& r : g.rightTeam) fn(*r);
}

void clearPositions();
void indexPositions();
// A table read again since the descriptors were made (a package update) makes them afresh.
void checkMonsters();
// Drops a team (its positions already cleared): a fighter held nowhere else leaves the battle and is
// kept as a spare, any other goes with its last holder.
void dropTeam(std::vector<RolePtr>& team);
RolePtr buildMonster(std::int64_t monsterId, bool left, int pos);
RolePtr buildHero(const FighterDesc& d, bool left, int pos);
void addFighter(std::vector<RolePtr>& team, RolePtr r);
// Builds the enemies of the current wave.
void buildRightTeam();
// A battle that could never end is refused: no waves, or a wave without a single buildable enemy.
bool refused(const BattleSetup& s);
void resetBattle(int kind);

// --- Producing attacks (fightAttacks.cpp) ---

// Speed for the turn order: the speed effects count at the level of the fighter's own skill.
[[gnu::noinline]] double buffedOrderSpeed(const Role& r);
inline double orderSpeed(const Role& r) {
    return r.fightData.buffList.empty() ? double(r.fightData.nSpeed) : buffedOrderSpeed(r);
}
// The skill slot of an attack kind.
int slotOf(int kind);
// A fighter's attack (not a transformation); false when it has nothing it can attack with.
bool produceAttack(Role& r, AttackInfo& rec);
// The transformation record of a queued fighter: it eats the first corpse of the other faction on
// the other side.
void produceTransform(Role& r, AttackInfo& rec);

// --- The turn loop (fightTurns.cpp) ---

void sortTurnOrder();
// Produces and plays the next attack, or ends the wave or the battle.
void produceNext();

// --- A record played (fightRecord.cpp) ---

// Whether every fighter of the current record has done its part.
inline bool recordDone() {
    if (Role* a = at(g.cur.attackRolePos); a && !a->getCurFightActionEnd()) return false;
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p); t && !t->getCurFightActionEnd()) return false;
    return true;
}
void resetRecordFighters();
// Makes the record current and plays it; false when it has no attacker.
// The record trades places with the current one.
bool play(AttackInfo& rec);
// The record's parts are all done: what is left of it is applied and its falls are handled.
void finishRecord();
// The current record played whole at once; false for any other record.
bool applyWholeRecord(const AttackInfo& record, Role& attacker);

// --- Transformations (fightTransform.cpp) ---

bool queued(int id);
// Marks and queues the fighters that may transform now.
void recount();

// --- The opening battle's script (fightDrama.cpp) ---

// The step after a played record of the opening battle.
void dramaStep();

// --- Start-up (fightManager.cpp) ---

void setTimeScale(float s);

}  // namespace fightMgr::detail
