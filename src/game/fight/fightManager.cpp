#include "game/fight/fightManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>

#include "game/base/roleBattle.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/fight/battleRandom.h"
#include "game/fight/fightPresenter.h"
#include "game/fight/fightReport.h"
#include "game/fight/fightScreens.h"
#include "game/fight/fightSetup.h"
#include "game/fight/fightTables.h"
#include "game/fight/hitCalculation.h"
#include "game/fight/recentEntries.h"
#include "game/fight/targeting.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/state/stateDefine.h"
#include "host/Director.h"

namespace fightMgr {
namespace {

// The opening battle's line-up, one DB_monster_battle id per position 1..12 (0 leaves it empty).
constexpr std::int64_t kDramaLineUp[12] = {90001, 90002, 90003, 90004, 90005, 0, 90006, 90007, 90008, 0, 90009, 90010};
// The animations of every battle: the transformation burst and the change of wave.
constexpr int kBattleAnimations[] = {1001, 1037};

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
State g;

const int kListenerKey = 0;
constexpr int kNoStarLevel = std::numeric_limits<int>::min();

// --- Record digest: every field folded in as a 64-bit word ---

constexpr std::uint64_t kDigestBasis = 0xcbf29ce484222325ULL;
void foldRecord(const AttackInfo& r) {
    // Folded on a local copy: a record has a few dozen words.
    std::uint64_t d = g.digest;
    auto fold = [&d](std::int64_t v) {
        std::uint64_t h = (d ^ static_cast<std::uint64_t>(v)) * 0x9e3779b97f4a7c15ULL;
        d = h ^ (h >> 29);
    };
    fold(r.attackRolePos);
    fold(r.attackType);
    fold(std::int64_t(r.beAttackRolePosList.size()));
    for (int p : r.beAttackRolePosList) fold(p);
    for (const auto& list : r.hurtInfoList) {
        fold(std::int64_t(list.size()));
        for (const auto& h : list) {
            fold(h.nPos);
            fold(h.nHp);
            fold(h.type);
        }
    }
    g.digest = d;
    ++g.records;
}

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

// --- Teams ---

Role* at(int pos) { return unsigned(pos - 1) < 12u ? g.byPos[std::size_t(pos)] : nullptr; }

// Every fighter of the battle stands on its position, so the twelve places hold them all.
Role* byId(int entityId) {
    for (std::size_t p = 1; p <= 12; ++p)
        if (g.idAt[p] == entityId) return g.byPos[p];
    return nullptr;
}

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

// A skill's rows, through the pointer the fighter keeps to them.
const fightTables::SkillInfo& infoOf(const FighterSkill& s) { return s.info ? *s.info : fightTables::skill(s.id); }

// Sets every entry of a position array. Filled in two halves: the compiler makes one fill of the
// whole a string store, whose start costs more than the stores.
template <class T>
void fillPositions(std::array<T, 13>& a, T v) {
    std::fill(a.begin(), a.begin() + 7, v);
    std::fill(a.begin() + 7, a.end(), v);
}

void clearPositions() {
    fillPositions<Role*>(g.byPos, nullptr);
    fillPositions<const RolePtr*>(g.ownerAt, nullptr);
    fillPositions(g.starLevelAt, kNoStarLevel);
    fillPositions<const Role*>(g.field, nullptr);
    fillPositions(g.idAt, 0);
    fillPositions<std::uint64_t>(g.buffedStamp, 0);
    g.sortedPositions = 0;
}

// The attributes of a fighter for the hit calculation before its buffs, as they are and floored.
// Written entry by entry: an array built in a temporary and copied whole would be read back wider
// than it was written, which stalls.
void setOwnAttrs(const RoleFightData& d, fightHit::Attrs& own, fightHit::Attrs& floored) {
    const std::int64_t v[8] = {0, d.nMaxHp, d.nAttack, d.nDefense, d.nSpeed, d.nAccurate, d.nMiss, d.nCrit};
    for (std::size_t i = 0; i < 8; ++i) {
        double x = double(v[i]);
        own[i] = x;
        floored[i] = x >= 0 ? x : 0.0;
    }
}

// Entries below 0 (or not a number) count as 0.
void floorAttrs(fightHit::Attrs& a) {
    for (double& v : a) v = v >= 0 ? v : 0.0;
}

void indexPositions() {
    clearPositions();
    for (auto* team : {&g.rightTeam, &g.leftTeam})
        for (auto it = team->rbegin(); it != team->rend(); ++it) g.ownerAt[std::size_t((*it)->getCurPos())] = &*it;
    for (std::size_t p = 1; p <= 12; ++p) {
        Role* r = g.ownerAt[p] ? g.ownerAt[p]->get() : nullptr;
        g.byPos[p] = r;
        if (!r) continue;
        g.field[p] = r;
        g.idAt[p] = r->getID();
        setOwnAttrs(r->fightData, g.baseAttrs[p], g.flooredAttrs[p]);
    }
}

template <class Fn>
void forEachFighter(Fn&& fn) {
    for (auto& r : g.leftTeam) fn(*r);
    for (auto& r : g.rightTeam) fn(*r);
}

// Binds the fighter's skills to their rows, and notes once, at set-up, a fighter whose attacks must
// fall back for want of rows.
void checkRows(Role& r) {
    for (auto& s : r.fightData.skillList) s.info = &fightTables::skill(s.id);
    auto usable = [&](int slot, bool skill) {
        const auto* s = r.getRoleSkillByPos(slot);
        if (!s) return false;
        const auto& info = infoOf(*s);
        return skill ? info.hasRow && info.hasSkillShow : info.hasAttackShow;
    };
    if (!usable(g_Skill_NormalSkillPos, false))
        Log::warn("battle: fighter without a usable plain attack passes its turns", r.fightData.nId);
    else if (!usable(g_Skill_NormalSkillPos, true))
        Log::warn("battle: fighter without a usable skill makes plain attacks", r.fightData.nId);
}

// A monster row made into a fighter's numbers.
MonsterEntry convertMonster(std::int64_t monsterId) {
    MonsterEntry e;
    e.row = monsterId > 0 ? DB_monster_battle::getDataById(monsterId) : nullptr;
    if (e.row) {
        e.desc = Role::monsterDescriptor(*e.row);
        e.desc.resouseData = DB_career_resouse::getDataById((*e.row)[DB_monster_battle::col::resouse_id]);
        e.evolution = DB_evolution::getDataById(e.desc.evoLevel);
    }
    return e;
}

// The descriptor of a monster row, converted once while the tables stay as they were read.
const MonsterEntry& monster(std::int64_t monsterId) {
    return g.recentMonsters.get(monsterId, [monsterId]() -> const MonsterEntry& {
        auto it = g.monsters.find(monsterId);
        if (it == g.monsters.end()) it = g.monsters.emplace(monsterId, convertMonster(monsterId)).first;
        return it->second;
    });
}

// A table read again since the descriptors were made (a package update) makes them afresh.
void checkMonsters() {
    // No table read or released since the last check: the descriptors still hold.
    std::uint64_t generation = tables::TableModule::dataGeneration();
    if (g.monsters.empty() || generation == g.monstersChecked) return;
    g.monstersChecked = generation;
    const auto& [id, e] = *g.monsters.begin();
    auto row = DB_monster_battle::getDataById(id);
    bool stale = row != e.row;
    if (!stale && e.desc.resouseData)
        stale = DB_career_resouse::getDataById((*row)[DB_monster_battle::col::resouse_id]) != e.desc.resouseData;
    if (!stale && row) stale = DB_evolution::getDataById(e.desc.evoLevel) != e.evolution;
    if (stale) {
        g.monsters.clear();
        g.recentMonsters.forget();
    }
}

// A new fighter, made from a spare one where there is one.
RolePtr newFighter(const tables::RowPtr& resouseData, bool left, int pos) {
    if (g.spare.empty()) return std::make_shared<Role>(resouseData, left, pos);
    RolePtr r = std::move(g.spare.back());
    g.spare.pop_back();
    r->rebuild(resouseData, left, pos);
    return r;
}

// Drops a team (its positions already cleared): a fighter held nowhere else leaves the battle and is
// kept as a spare, any other goes with its last holder.
void dropTeam(std::vector<RolePtr>& team) {
    for (auto& r : team)
        if (r.use_count() == 1) {
            r->retire();
            g.spare.push_back(std::move(r));
        }
    team.clear();
}

RolePtr buildMonster(std::int64_t monsterId, bool left, int pos) {
    const MonsterEntry& m = monster(monsterId);
    if (!m.desc.resouseData) return nullptr;
    auto r = newFighter(m.desc.resouseData, left, pos);
    r->setFellowFightData(m.desc);
    if (g.presenter->drawsFighters()) r->loadRoleRes(false);
    checkRows(*r);
    return r;
}

RolePtr buildHero(const FighterDesc& d, bool left, int pos) {
    if (!d.resouseData) return nullptr;
    auto r = newFighter(d.resouseData, left, pos);
    r->setFellowFightData(d);
    if (g.presenter->drawsFighters()) r->loadRoleRes(false);
    checkRows(*r);
    return r;
}

void addFighter(std::vector<RolePtr>& team, RolePtr r) {
    if (r) team.push_back(std::move(r));
}

void buildRightTeam() {
    clearPositions();
    dropTeam(g.rightTeam);
    if (g.setup.remote) {
        for (std::size_t i = 0; i < g.setup.remoteHeroes.size() && i < 6; ++i)
            if (const auto& d = g.setup.remoteHeroes[i]) addFighter(g.rightTeam, buildHero(*d, false, int(i) + 7));
    } else if (g.waveIndex >= 1 && std::size_t(g.waveIndex) <= g.setup.monsterWaves.size()) {
        const auto& wave = g.setup.monsterWaves[std::size_t(g.waveIndex) - 1];
        for (std::size_t i = 0; i < wave.size() && i < 6; ++i)
            addFighter(g.rightTeam, buildMonster(wave[i], false, int(i) + 7));
    }
    indexPositions();
}

// A battle that could never end is refused: no waves, or a wave without a single buildable enemy.
bool refused(const BattleSetup& s) {
    if (s.remote) {
        for (std::size_t i = 0; i < s.remoteHeroes.size() && i < 6; ++i)
            if (s.remoteHeroes[i] && s.remoteHeroes[i]->resouseData) return false;
        Log::warn("battle refused: the opponent has no buildable hero");
        return true;
    }
    if (s.monsterWaves.empty()) {
        Log::warn("battle refused: the stage has no waves", s.fightKind);
        return true;
    }
    // The battle controls show at most this many waves.
    if (s.monsterWaves.size() > std::size_t(g_Max_Fight_Wave)) {
        Log::warn("battle refused: the stage has more waves than a battle holds", s.fightKind,
                  int(s.monsterWaves.size()));
        return true;
    }
    for (std::size_t w = 0; w < s.monsterWaves.size(); ++w) {
        bool any = false;
        for (std::size_t i = 0; i < s.monsterWaves[w].size() && i < 6 && !any; ++i) {
            any = monster(s.monsterWaves[w][i]).desc.resouseData != nullptr;
        }
        if (!any) {
            Log::warn("battle refused: a wave has no buildable enemy", s.fightKind, int(w + 1));
            return true;
        }
    }
    return false;
}

void resetBattle(int kind) {
    g.transformQueue.clear();
    g.turnOrder.clear();
    g.cur = AttackInfo{};
    g.hasCur = g.curFinished = false;
    g.waveIndex = 1;
    g.round = 1;
    g.turnPointer = 0;
    g.totalWaves = 0;
    g.fightKind = kind;
    clearPositions();
    dropTeam(g.leftTeam);
    dropTeam(g.rightTeam);
    g.seed = g.nextSeed ? *g.nextSeed : BattleRandom::randomSeed();
    g.nextSeed.reset();
    g.rng.reseed(g.seed);
    g.digest = kDigestBasis;
    g.records = 0;
    g.ledger.clear();
    g.ledgerAttacker = 0;
    g.ledgerState = State::Ledger::None;
    g.pendingFalls.clear();
    // A battle left in the middle of a record (an account switch) must not play on into the new one
    // before its wave starts.
    if (g.seq == g_Fight_Seq_Playing || g.seq == g_Fight_Seq_Stopped) g.seq = g_Fight_Seq_Waiting;
    fightTables::refresh();
    g.held = true;
    ++g.built;
}

// --- Buffs in numbers ---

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

// Speed for the turn order: the speed effects count at the level of the fighter's own skill.
[[gnu::noinline]] double buffedOrderSpeed(const Role& r);
inline double orderSpeed(const Role& r) {
    return r.fightData.buffList.empty() ? double(r.fightData.nSpeed) : buffedOrderSpeed(r);
}
double buffedOrderSpeed(const Role& r) {
    double v = double(r.fightData.nSpeed);
    for (const auto& rec : r.fightData.buffList) {
        const auto* row = fightTables::buff(rec.buffId);
        const FighterSkill* s = r.getRoleSkillBySkillId(rec.skillId);
        if (row && s) v += buffEffect(*row, g_Attr_Speed, s->level);
    }
    return v;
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

// --- Turn order ---

// The faster first; on equal speed the lower tie key.
bool before(double speedA, int tieA, double speedB, int tieB) {
    return speedA != speedB ? speedA > speedB : tieA < tieB;
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void sortTurnOrder() {
    // Every occupied position's speed this round, kept for the next round. When none has changed
    // since the last sort of the wave, that sort's order holds for whoever still stands.
    bool unchanged = g.sortedPositions != 0, anyNaN = false;
    for (int p = 1; p <= 12; ++p)
        if (const Role* r = at(p)) {
            double v = orderSpeed(*r);
            anyNaN = anyNaN || std::isnan(v);
            unchanged = unchanged && sameBits(v, g.sortedSpeed[std::size_t(p)]);
            g.sortedSpeed[std::size_t(p)] = v;
        }
    // A fighter left out of that sort as fallen who stands again must be sorted in.
    for (std::size_t i = g.sortedStanding; i < g.sortedPositions && unchanged; ++i)
        unchanged = !at(g.sortedOrder[i])->isStanding();
    if (!unchanged) {
        // Each fighter's speed and tie key (on equal speed the lower place of a side first, the left
        // side's before the right's); the key's low four bits are the position. Kept in two arrays, so
        // entries move as plain numbers; only the first n entries are written and read.
        std::array<double, 12> speed;
        std::array<int, 12> tie;
        std::size_t n = 0;
        auto add = [&](int p) {
            speed[n] = g.sortedSpeed[std::size_t(p)];
            tie[n++] = sidePos(p) * 16 + p;
        };
        // The entries go in in the last sort's order, which mostly still holds, so that the sort has
        // little to move. Speeds and tie keys order them strictly, so the result does not depend on
        // the order they go in, and fallen fighters, who take no turn, can stay out. A speed that is
        // not a number does not order: then every fighter goes in by position.
        std::array<int, 12> fallen;
        std::size_t nFallen = 0;
        if (!anyNaN && g.sortedPositions != 0) {
            for (std::size_t i = 0; i < g.sortedPositions; ++i) {
                int p = g.sortedOrder[i];
                if (at(p)->isStanding())
                    add(p);
                else
                    fallen[nFallen++] = p;
            }
        } else {
            for (int p = 1; p <= 12; ++p) {
                if (!at(p)) continue;
                if (anyNaN || at(p)->isStanding())
                    add(p);
                else
                    fallen[nFallen++] = p;
            }
        }
        // At most twelve entries: an insertion sort, moving an entry that goes before the first
        // straight to the front, as the standard sort does with so few.
        for (std::size_t i = 1; i < n; ++i) {
            double s = speed[i];
            int t = tie[i];
            std::size_t j = i;
            if (before(s, t, speed[0], tie[0])) {
                for (; j > 0; --j) {
                    speed[j] = speed[j - 1];
                    tie[j] = tie[j - 1];
                }
            } else {
                for (; before(s, t, speed[j - 1], tie[j - 1]); --j) {
                    speed[j] = speed[j - 1];
                    tie[j] = tie[j - 1];
                }
            }
            speed[j] = s;
            tie[j] = t;
        }
        // The fallen left out follow the sorted, so that every occupied position is kept.
        for (std::size_t i = 0; i < n; ++i) g.sortedOrder[i] = tie[i] & 15;
        for (std::size_t i = 0; i < nFallen; ++i) g.sortedOrder[n + i] = fallen[i];
        g.sortedStanding = n;
        g.sortedPositions = n + nFallen;
    }
    g.turnOrder.clear();
    for (std::size_t i = 0; i < g.sortedStanding; ++i)
        if (int p = g.sortedOrder[i]; at(p)->isStanding()) g.turnOrder.push_back(p);
}

// --- Producing attacks ---

int slotOf(int kind) {
    return kind == g_Fight_AttackType_TransNormalAtk || kind == g_Fight_AttackType_TransSkillAtk
               ? g_Skill_TransformSkillPos
               : g_Skill_NormalSkillPos;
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

// Whether every fighter of the current record has done its part.
inline bool recordDone() {
    if (Role* a = at(g.cur.attackRolePos); a && !a->getCurFightActionEnd()) return false;
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p); t && !t->getCurFightActionEnd()) return false;
    return true;
}

void finishRecord();

void resetRecordFighters() {
    if (!g.hasCur) return;
    if (Role* a = at(g.cur.attackRolePos)) a->resetFightState();
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p)) t->resetFightState();
}

// Makes the record current and plays it; false when it has no attacker.
// The record trades places with the current one.
bool play(AttackInfo& rec) {
    g.cur.swap(rec);
    g.hasCur = true;
    g.curFinished = false;
    foldRecord(g.cur);
    g.ledger.clear();
    g.unapplied = 0;
    g.ledgerAttacker = 0;
    g.ledgerState = State::Ledger::None;
    Role* a = at(g.cur.attackRolePos);
    if (!a) return false;
    g.ledgerAttacker = a->getID();
    g.ledgerState = State::Ledger::Due;
    auto& f = a->fightData;
    for (const auto& list : g.cur.hurtInfoList) f.reduceHpList.insert(f.reduceHpList.end(), list.begin(), list.end());
    // The first enemy of the attack, which the target point may stand by: the first target unless the
    // attacker's enemy list held one already.
    const Role* firstEnemy = f.enemyIdList.empty() ? nullptr : byId(f.enemyIdList.front());
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p)) {
            t->fightData.attackId = a->getID();
            if (f.enemyIdList.empty()) firstEnemy = t;
            a->addEnemyId(t->getID());
        }
    f.attackType = g.cur.attackType;
    f.skillID = 0;
    bool left = a->getIsLeft();
    switch (g.cur.attackType) {
        case g_Fight_AttackType_Transform:
            raise(g_Event_SetFightRoleZorder, left);
            raise(g_Event_Transform_BlackScreen, g.cur.attackRolePos, g.cur.beAttackRolePosList);
            break;
        case g_Fight_AttackType_SkillAtk:
        case g_Fight_AttackType_TransSkillAtk: {
            const auto* s = a->getRoleSkillByPos(slotOf(g.cur.attackType));
            const auto& info = s ? infoOf(*s) : fightTables::skill(0);
            f.skillID = s ? s->id : 0;
            a->countTargetPos(info.skillAttackPos, info.skillOffsetX, info.skillOffsetY, firstEnemy);
            raise(g_Event_SetFightRoleZorder, left);
            if (g.cur.attackType == g_Fight_AttackType_TransSkillAtk)
                raise(g_Event_SkillAtk_ResetZorder, *g.ownerAt[std::size_t(g.cur.attackRolePos)]);
            break;
        }
        default: {
            const auto* s = a->getRoleSkillByPos(slotOf(g.cur.attackType));
            const auto& info = s ? infoOf(*s) : fightTables::skill(0);
            a->countTargetPos(g_Attack_Pos_Normal, info.attackOffsetX, info.attackOffsetY, firstEnemy);
            raise(g_Event_SetFightRoleZorder, left);
            break;
        }
    }
    g.seq = g_Fight_Seq_Playing;
    g.presenter->playRecord(g.cur, *a);
    // A presenter that played the whole record at once: its falls count from now.
    if (recordDone()) finishRecord();
    return true;
}

// The current record's ledger: one entry per target with sub-hits, in target order, none applied
// (every one when the record was applied whole).
void makeLedger() {
    bool whole = g.ledgerState == State::Ledger::Whole;
    g.ledgerState = State::Ledger::Made;
    if (++g.playNumber == 0) {
        std::fill(g.applied.begin(), g.applied.end(), 0u);
        g.playNumber = 1;
    }
    std::size_t flags = 0;
    for (std::size_t i = 0; i < g.cur.hurtInfoList.size(); ++i)
        if (const auto& list = g.cur.hurtInfoList[i]; !list.empty()) {
            g.ledger.push_back({list.front().nPos, i, flags, list.size(), 0});
            flags += list.size();
        }
    if (g.applied.size() < flags) g.applied.resize(flags, 0u);
    if (whole) std::fill(g.applied.begin(), g.applied.begin() + std::ptrdiff_t(flags), g.playNumber);
    g.unapplied = whole ? 0 : flags;
}

inline void ensureLedger() {
    if (g.ledgerState == State::Ledger::Due || g.ledgerState == State::Ledger::Whole) makeLedger();
}

LedgerEntry* ledgerOf(int attackerId, int targetPos) {
    if (!g.hasCur || attackerId == 0 || attackerId != g.ledgerAttacker) return nullptr;
    ensureLedger();
    for (auto& e : g.ledger)
        if (e.pos == targetPos) return &e;
    return nullptr;
}

bool applyEntryHit(LedgerEntry& e, std::size_t k) {
    if (k >= e.count || g.applied[e.first + k] == g.playNumber) return false;
    g.applied[e.first + k] = g.playNumber;
    --g.unapplied;
    if (Role* t = at(e.pos)) t->modifyHp(g.cur.hurtInfoList[e.list][k]);
    return true;
}

int applyEntryRest(LedgerEntry& e) {
    int n = 0;
    for (std::size_t k = 0; k < e.count; ++k) n += applyEntryHit(e, k);
    return n;
}

// The current record played whole at once: every sub-hit in the ledger's order, which is the record's
// target order, then the targets and the attacker done. False for any other record.
bool applyWholeRecord(const AttackInfo& record, Role& attacker) {
    if (&record != &g.cur || !g.hasCur || attacker.getID() != g.ledgerAttacker) return false;
    if (g.ledgerState == State::Ledger::Due) {
        // Nothing applied yet: straight from the hit lists, without the ledger. From here every
        // sub-hit counts as applied, should the ledger be asked for (a fall asks).
        g.ledgerState = State::Ledger::Whole;
        for (const auto& hits : g.cur.hurtInfoList)
            if (Role* t = hits.empty() ? nullptr : at(hits.front().nPos))
                for (const auto& h : hits) t->modifyHp(h);
    } else {
        ensureLedger();
        for (auto& e : g.ledger) {
            Role* t = at(e.pos);
            const auto& hits = g.cur.hurtInfoList[e.list];
            for (std::size_t k = 0; k < e.count; ++k) {
                if (g.applied[e.first + k] == g.playNumber) continue;
                g.applied[e.first + k] = g.playNumber;
                --g.unapplied;
                if (t) t->modifyHp(hits[k]);
            }
        }
    }
    for (int pos : record.beAttackRolePosList)
        if (Role* t = at(pos)) t->setCurFightActionEnd(true);
    attacker.setCurFightActionEnd(true);
    return true;
}

// The fall of a fighter: the controls drop its transform mark while its state is still the old one,
// then it is fallen and enemies of the other faction may transform.
void processFall(Role& r) {
    if (r.getCurRoleState() >= g_State_Death) return;
    raise(g_Event_Cancel_Active_State_UI, r.getID());
    r.setCurRoleState(g_State_Death);
    UpdateCanTransformList(r.getID());
}

// The record's parts are all done: sub-hits no part applied are applied in target order (and
// logged), then the falls of the record are handled in target order, so the transform queue is the
// same whatever order the animations applied the hits in.
[[gnu::noinline]] void handlePendingFalls();
void finishRecord() {
    // A ledger never asked for: no part applied anything, so every sub-hit is late.
    if (g.ledgerState == State::Ledger::Due) makeLedger();
    if (g.unapplied > 0) {
        int late = 0;
        for (auto& e : g.ledger) late += applyEntryRest(e);
        if (late > 0)
            Log::warn("battle: sub-hits left unapplied by the presentation were applied at the record's end", late);
    }
    g.ledger.clear();
    g.ledgerAttacker = 0;
    g.ledgerState = State::Ledger::None;
    if (!g.pendingFalls.empty()) handlePendingFalls();
    g.curFinished = true;
}

// The falls of the record just finished, in its target order. Kept out of finishRecord, which most
// records leave without a fall.
[[gnu::noinline]] void handlePendingFalls() {
    // Working lists on the room kept from the last record, given back at the end (a fall handled here
    // that led back into this function would find none and make its own).
    std::vector<int> falls, order;
    falls.swap(g.fallsHandled);
    order.swap(g.fallOrder);
    falls.assign(g.pendingFalls.begin(), g.pendingFalls.end());
    g.pendingFalls.clear();
    order.clear();
    for (int p : g.cur.beAttackRolePosList)
        if (Role* t = at(p); t && std::find(falls.begin(), falls.end(), t->getID()) != falls.end() &&
                             std::find(order.begin(), order.end(), t->getID()) == order.end())
            order.push_back(t->getID());
    for (int id : falls)
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    for (int id : order)
        if (Role* r = byId(id)) processFall(*r);
    falls.swap(g.fallsHandled);
    order.swap(g.fallOrder);
}

// Whether a fighter of a side stands; every fighter of a team stands on a position of its side.
bool anyStanding(bool left) {
    int base = left ? 1 : 7;
    for (int p = base; p < base + 6; ++p)
        if (const Role* r = g.field[std::size_t(p)]; r && r->isStanding()) return true;
    return false;
}

// Produces and plays the next attack, or ends the wave or the battle.
void produceNext() {
    // Each pass either plays a record, ends, or moves the turn pointer on; the round limit bounds it.
    // Only the fighters of the last record have bookkeeping to clear (startWave clears them all); a
    // pass that plays nothing changes none.
    resetRecordFighters();
    for (;;) {
        if (!anyStanding(true)) {
            SetFightResult(false);
            return;
        }
        if (!anyStanding(false)) {
            if (g.waveIndex >= g.totalWaves)
                SetFightResult(true);
            else
                EnterToNextFight();
            return;
        }
        while (!g.transformQueue.empty()) {
            int id = g.transformQueue.front();
            g.transformQueue.erase(g.transformQueue.begin());
            Role* r = byId(id);
            if (!r || !r->isStanding()) {
                Log::warn("battle: dropped a stale entry of the transform queue", id);
                continue;
            }
            produceTransform(*r, g.next);
            play(g.next);
            return;
        }
        ++g.turnPointer;
        if (g.turnPointer > int(g.turnOrder.size())) {
            if (g.round >= g_Max_Fight_Round_Count) {
                SetFightResult(false);
                return;
            }
            g.turnPointer = 1;
            ++g.round;
            for (auto& r : g.leftTeam) r->updateBuffList();
            for (auto& r : g.rightTeam) r->updateBuffList();
            sortTurnOrder();
            raise(g_Event_Modify_Next_RoundUI, g.round);
            if (g.turnOrder.empty()) continue;
        }
        Role* r = at(g.turnOrder[std::size_t(g.turnPointer) - 1]);
        if (!r || r->getCurRoleState() >= g_State_Dizzy) continue;
        if (!produceAttack(*r, g.next)) continue;
        play(g.next);
        return;
    }
}

// --- Transformations ---

bool queued(int id) {
    return std::find(g.transformQueue.begin(), g.transformQueue.end(), id) != g.transformQueue.end();
}

void recount() {
    auto corpses = [](bool leftSide, int faction) {
        int n = 0;
        for (auto& r : leftSide ? g.leftTeam : g.rightTeam)
            if (r->getCurRoleState() == g_State_Death && r->fightData.nCareerType != faction) ++n;
        return n;
    };
    auto queuedOf = [](bool leftSide, int faction) {
        int n = 0;
        for (int id : g.transformQueue)
            if (Role* r = byId(id); r && r->getIsLeft() == leftSide && r->fightData.nCareerType == faction) ++n;
        return n;
    };
    // Nothing here changes the turn order.
    for (int pos : g.turnOrder) {
        Role* r = at(pos);
        if (!r) continue;
        int id = r->getID();
        if (queued(id) || r->getCurRoleState() > g_State_Can_Transform ||
            !r->getRoleSkillByPos(g_Skill_TransformSkillPos))
            continue;
        bool left = r->getIsLeft();
        int faction = r->fightData.nCareerType;
        if (queuedOf(left, faction) < corpses(!left, faction)) {
            if (!left || g.autoFight) {
                r->setCurRoleState(g_State_Transform_Pre);
                g.transformQueue.push_back(id);
            }
        } else {
            r->setCurRoleState(g_State_Normal);
        }
    }
}

// --- Opening battle script ---

void dramaStep() {
    auto* screen = FightScreens::current().dramaScript();
    if (!screen) return;
    ++g.dramaIndex;
    auto row = DB_story::getDataById(g.dramaIndex);
    int type = row ? int((*row)[DB_story::col::type].integer(-1)) : -1;
    if (type == g_Fight_Drama_Type_Talk)
        screen->resetTalkView(row);
    else if (type == g_Fight_Drama_Type_Transform || type == g_Fight_Drama_Type_Attack)
        screen->judgeNextDrama(g.dramaIndex);
}

void setTimeScale(float s) { host::Director::getInstance().getScheduler().setTimeScale(s); }

}  // namespace

// --- Set-up ---

void init() {
    // A battle still held at an account switch belongs to the account that left: it is dropped, so it
    // neither plays on nor reports for the next one.
    if (g.held) {
        Log::info("battle: a battle still held is released");
        ReleaseFightInfo();
    }
    // A new character starts without the last one's choice of automatic fighting.
    g.keptAutoFight = false;
    eventmgr::unregisterEvent(g_Event_Start_Fight, &kListenerKey);
    eventmgr::registerEvent(g_Event_Start_Fight, &kListenerKey, [](const EventArgs&) { startWave(); });
}

void Release() { eventmgr::unregisterEvent(g_Event_Start_Fight, &kListenerKey); }

bool InitFightInfo() { return InitFightInfo(fightSetup::currentBattleSetup()); }

bool InitFightInfo(const BattleSetup& setup) {
    checkMonsters();
    if (refused(setup)) {
        ReleaseFightInfo();
        return false;
    }
    resetBattle(setup.fightKind);
    // What the later waves are built from; assigned part by part, so a battle built again from the
    // same set-up reuses the room of the last one.
    g.setup.fightKind = setup.fightKind;
    g.setup.remote = setup.remote;
    g.setup.monsterWaves = setup.monsterWaves;
    g.setup.remoteHeroes = setup.remoteHeroes;
    g.autoFight = g.keptAutoFight;
    g.totalWaves = setup.remote ? 1 : int(setup.monsterWaves.size());
    for (std::size_t i = 0; i < setup.left.size() && i < 6; ++i)
        if (const auto& d = setup.left[i]) addFighter(g.leftTeam, buildHero(*d, true, int(i) + 1));
    buildRightTeam();
    return true;
}

void initNextFightInfo() {
    if (!g.held) return;
    g.transformQueue.clear();
    g.turnOrder.clear();
    ++g.waveIndex;
    g.round = 1;
    g.turnPointer = 0;
    for (auto& r : g.leftTeam) r->resetFightInfo(false);
    buildRightTeam();
}

void initDramInfo() {
    resetBattle(g_Dungeon_Type_Drama);
    g.setup = BattleSetup{};
    g.setup.fightKind = g_Dungeon_Type_Drama;
    g.dramaIndex = 1;
    for (int pos = 1; pos <= 12; ++pos) {
        bool left = pos <= 6;
        addFighter(left ? g.leftTeam : g.rightTeam, buildMonster(kDramaLineUp[pos - 1], left, pos));
    }
    indexPositions();
}

void ReleaseFightInfo() {
    // Once the battle is left nothing is in sequence: its end is not seen again as the next one's.
    g.seq = g_Fight_Seq_None;
    g.waveIndex = g.round = g.turnPointer = 0;
    g.cur = AttackInfo{};
    g.hasCur = g.curFinished = false;
    clearPositions();
    dropTeam(g.leftTeam);
    dropTeam(g.rightTeam);
    g.resList.clear();
    g.roleResList.clear();
    g.held = false;
}

void LoadFightNeedRes() {
    g.resList = {std::begin(kBattleAnimations), std::end(kBattleAnimations)};
    g.roleResList.clear();
    forEachFighter([](Role& r) {
        for (const auto& s : r.fightData.skillList)
            for (int ani : fightTables::skill(s.id).effectAniIds)
                if (ani > 0) g.resList.insert(ani);
        g.roleResList.insert(r.getID());
    });
}

std::vector<int> GetFightResList() { return {g.resList.begin(), g.resList.end()}; }
std::vector<int> getRoleResList() { return {g.roleResList.begin(), g.roleResList.end()}; }
void ReleaseFightNeedRes() {
    g.resList.clear();
    g.roleResList.clear();
}

RolePtr GetFightRoleByRoleId(int entityId) {
    for (int p = 1; p <= 12; ++p)
        if (const RolePtr* r = g.ownerAt[std::size_t(p)]; r && (*r)->getID() == entityId) return *r;
    return nullptr;
}

RolePtr GetFightRoleByRolePos(int pos) {
    return pos >= 1 && pos <= 12 && g.ownerAt[std::size_t(pos)] ? *g.ownerAt[std::size_t(pos)] : nullptr;
}
int GetLeftOrRightRoleCount(bool left) { return int((left ? g.leftTeam : g.rightTeam).size()); }
int GetCurFightWaveIndex() { return g.waveIndex; }
int GetCurTotalWave() { return g.totalWaves; }
int GetCurRound() { return g.round; }
int getSequenceState() { return g.seq; }
const AttackInfo* getCurAttackInfo() { return g.hasCur ? &g.cur : nullptr; }
bool isBattleHeld() { return g.held; }

// --- Turn loop ---

void startWave() {
    if (!g.held) return;
    forEachFighter([](Role& r) { r.resetFightState(); });
    sortTurnOrder();
    raise(g_Event_Modify_Next_RoundUI, g.round);
    g.presenter->waveStarted();
    produceNext();
}

void update(float dt) {
    if (g.seq != g_Fight_Seq_Playing) return;
    if (!g.held) {
        if (g.fightKind == g_Dungeon_Type_Drama) g.seq = g_Fight_Seq_Over;
        return;
    }
    g.presenter->frame(dt);
    // Each fighter of the record whose part is not done, once, also when the attacker is one of its
    // own targets. A record played whole at once has been finished already.
    if (!g.curFinished) {
        if (!recordDone()) {
            auto& list = g.tickList;
            list.clear();
            auto add = [&](Role* r) {
                if (r && !r->getCurFightActionEnd() && std::find(list.begin(), list.end(), r) == list.end())
                    list.push_back(r);
            };
            add(at(g.cur.attackRolePos));
            for (int p : g.cur.beAttackRolePosList) add(at(p));
            for (Role* r : list) g.presenter->tick(*r);
            return;
        }
        finishRecord();
    }
    g.seq = g_Fight_Seq_Waiting;
    if (g.fightKind == g_Dungeon_Type_Drama)
        dramaStep();
    else
        GoOnProduceSequence(g.cur);
}

void GoOnProduceSequence(const AttackInfo& record) {
    if (!g.held) return;
    if (record.attackType != g_Fight_AttackType_Transform) {
        produceNext();
        return;
    }
    int pos = record.attackRolePos;
    forEachFighter([](Role& r) { r.resetFightState(); });
    Role* r = at(pos);
    if (!r) {
        produceNext();
        return;
    }
    r->setCurRoleState(g_State_Transform_Atk);
    bool made = produceAttack(*r, g.next);
    ++r->fightData.transformAttack;
    if (!made || !play(g.next)) produceNext();
}

void EnterToNextFight() {
    raise(g_Event_SetFightRoleZorder, true);
    raise(g_Event_Review_Fight);
    eventmgr::dispatchEvent(g_Event_Run_To_Next_Fight, 0.5);
    g.presenter->nextWave();
}

// --- The sub-hit ledger ---

int noteBlow(int attackerId, int targetPos) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e ? ++e->blows : 0;
}

int getBlowCount(int attackerId, int targetPos) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e ? e->blows : 0;
}

bool applySubHit(int attackerId, int targetPos, int n) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e && n >= 1 && applyEntryHit(*e, std::size_t(n) - 1);
}

int applyRemainingSubHits(int attackerId, int targetPos) {
    LedgerEntry* e = ledgerOf(attackerId, targetPos);
    return e ? applyEntryRest(*e) : 0;
}

int getAppliedSubHits(int targetPos) {
    if (g.hasCur) ensureLedger();
    for (auto& e : g.ledger)
        if (e.pos == targetPos) {
            auto from = g.applied.begin() + std::ptrdiff_t(e.first);
            return int(std::count(from, from + std::ptrdiff_t(e.count), g.playNumber));
        }
    return 0;
}

void roleFell(Role& role) {
    bool playing = g.seq == g_Fight_Seq_Playing || g.seq == g_Fight_Seq_Stopped;
    if (g.hasCur && playing && (ensureLedger(), !g.ledger.empty())) {
        if (std::find(g.pendingFalls.begin(), g.pendingFalls.end(), role.getID()) == g.pendingFalls.end())
            g.pendingFalls.push_back(role.getID());
        return;
    }
    processFall(role);
}

bool isFallPending(int entityId) {
    return std::find(g.pendingFalls.begin(), g.pendingFalls.end(), entityId) != g.pendingFalls.end();
}

int getFightKind() { return g.fightKind; }

void StopFightSeq() { g.seq = g_Fight_Seq_Stopped; }
void ContinueFightSeq() { g.seq = g_Fight_Seq_Playing; }

void setIsAutoFight(bool on) {
    g.autoFight = g.keptAutoFight = on;
    setTimeScale(on ? 2.0f : 1.0f);
    if (on && g.held) recount();
}
bool getIsAutoFight() { return g.autoFight; }
bool getGlobalAutoFight() { return g.keptAutoFight; }
void setGlobalAutoFight(bool on) { g.keptAutoFight = on; }
bool getIsReview() { return false; }

void UpdateCanTransformList(int entityId) {
    std::erase(g.transformQueue, entityId);
    Role* fallen = byId(entityId);
    if (!fallen) return;
    auto& marked = g.marked;
    marked.clear();
    for (auto& r : fallen->getIsLeft() ? g.rightTeam : g.leftTeam) {
        if (r->fightData.nCareerType != fallen->fightData.nCareerType && r->getCurRoleState() < g_State_Can_Transform &&
            r->getRoleSkillByPos(g_Skill_TransformSkillPos)) {
            r->setCurRoleState(g_State_Can_Transform);
            marked.push_back(r->getCurPos());
        }
    }
    if (marked.empty()) return;
    if (g.autoFight || fallen->getIsLeft())
        recount();
    else
        raise(g_Event_ActiveTransform, marked);
}

void ActiveRoleTransformState(const RolePtr& role) {
    if (!role || queued(role->getID())) return;
    role->setCurRoleState(g_State_Transform_Pre);
    g.transformQueue.push_back(role->getID());
    recount();
}

const std::vector<int>& getTransformQueue() { return g.transformQueue; }

// --- Battle end ---

void SetFightResult(bool won) {
    g.seq = g_Fight_Seq_Over;
    g.isWin = won;
    g.autoFight = false;
    setTimeScale(1.0f);
    int endTalk = dungeonMgr::CheckHasBeginDrama(false);
    if (endTalk > 0 && won && FightScreens::current().showClosingTalk(endTalk)) return;
    openResultMenu();
}

void openResultMenu() {
    int built = GetLeftOrRightRoleCount(true);
    int standing =
        int(std::count_if(g.leftTeam.begin(), g.leftTeam.end(), [](const RolePtr& r) { return r->isStanding(); }));
    g.stars = standing >= built ? 3 : standing == 1 ? 1 : 2;
    fightReport::report(g.fightKind, g.isWin, g.stars, {getDeadRoleIdList(true), getDeadRoleIdList(false)});
}

int GetFightStar() { return g.stars; }
bool getIsWin() { return g.isWin; }

std::vector<std::int64_t> getDeadRoleIdList(bool left) {
    std::vector<std::int64_t> out;
    for (auto& r : left ? g.leftTeam : g.rightTeam)
        if (r->getCurRoleState() >= g_State_Death) out.push_back(r->fightData.nId);
    return out;
}

int GetDramaIndex() { return g.dramaIndex; }
void SetDramaIndex(int index) { g.dramaIndex = index; }
void ProduceDramaFightSeq() {
    if (g.hasCur) GoOnProduceSequence(AttackInfo(g.cur));
}
void SkipDrama() { g.seq = g_Fight_Seq_Over; }

// --- Determinism and presentation ---

void setNextBattleSeed(std::uint64_t seed) { g.nextSeed = seed; }
std::uint64_t getBattleSeed() { return g.seed; }
std::uint64_t getRecordDigest() { return g.digest; }
int getRecordCount() { return g.records; }

void setPresenter(std::shared_ptr<FightPresenter> presenter) {
    g.presenter = presenter ? std::move(presenter) : std::make_shared<NullFightPresenter>();
}

void setScreens(std::shared_ptr<FightScreens> screens) { FightScreens::install(std::move(screens)); }

FightScreens& screens() { return FightScreens::current(); }

int battlesBuilt() { return g.built; }

namespace {
// The engine as its fighters see it, installed before any battle is built.
class EngineBattle final : public RoleBattle {
public:
    EngineBattle() { install(this); }
    Role* fighterById(int entityId) const override { return byId(entityId); }
    bool fallPending(int entityId) const override { return isFallPending(entityId); }
    void fell(Role& fighter) override { roleFell(fighter); }
    int fightKind() const override { return getFightKind(); }
};
EngineBattle g_engineBattle;
}  // namespace

}  // namespace fightMgr

// --- The null presenter ---

void NullFightPresenter::playRecord(const AttackInfo& record, Role& attacker) {
    if (fightMgr::applyWholeRecord(record, attacker)) return;
    for (int pos : record.beAttackRolePosList) {
        Role* target = fightMgr::at(pos);
        if (!target) continue;
        fightMgr::applyRemainingSubHits(attacker.getID(), pos);
        target->setCurFightActionEnd(true);
    }
    attacker.setCurFightActionEnd(true);
}

void NullFightPresenter::tick(Role& fighter) { fighter.setCurFightActionEnd(true); }

void NullFightPresenter::nextWave() {
    fightMgr::initNextFightInfo();
    fightMgr::startWave();
}
