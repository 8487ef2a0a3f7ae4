// The sides of a battle: the fighters built from their descriptors and monster rows, laid out on the
// twelve positions, and the waves that replace the enemies.
#include "game/fight/fightManager.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/data/TableModule.h"
#include "game/fight/fightSetup.h"
#include "game/fight/fightState.h"

namespace fightMgr::detail {
namespace {

// The animations of every battle: the transformation burst and the change of wave.
constexpr int kBattleAnimations[] = {1001, 1037};

constexpr int kNoStarLevel = std::numeric_limits<int>::min();

// Sets every entry of a position array. Filled in two halves: the compiler makes one fill of the
// whole a string store, whose start costs more than the stores.
template <class T>
void fillPositions(std::array<T, 13>& a, T v) {
    std::fill(a.begin(), a.begin() + 7, v);
    std::fill(a.begin() + 7, a.end(), v);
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

// A new fighter, made from a spare one where there is one.
RolePtr newFighter(const tables::RowPtr& resouseData, bool left, int pos) {
    if (g.spare.empty()) return std::make_shared<Role>(resouseData, left, pos);
    RolePtr r = std::move(g.spare.back());
    g.spare.pop_back();
    r->rebuild(resouseData, left, pos);
    return r;
}

}  // namespace

void clearPositions() {
    fillPositions<Role*>(g.byPos, nullptr);
    fillPositions<const RolePtr*>(g.ownerAt, nullptr);
    fillPositions(g.starLevelAt, kNoStarLevel);
    fillPositions<const Role*>(g.field, nullptr);
    fillPositions(g.idAt, 0);
    fillPositions<std::uint64_t>(g.buffedStamp, 0);
    g.sortedPositions = 0;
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

}  // namespace fightMgr::detail

namespace fightMgr {

using namespace detail;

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

}  // namespace fightMgr
