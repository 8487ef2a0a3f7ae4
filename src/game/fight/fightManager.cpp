// The battle engine's start-up and what it tells of the battle held: the fighters on their
// positions, the wave and round, automatic fighting, determinism and the presenter.
#include "game/fight/fightManager.h"

#include "game/base/roleBattle.h"
#include "game/common/log.h"
#include "game/fight/fightScreens.h"
#include "game/fight/fightState.h"
#include "host/Director.h"

namespace fightMgr::detail {

State g;

void setTimeScale(float s) { host::Director::getInstance().getScheduler().setTimeScale(s); }

}  // namespace fightMgr::detail

namespace fightMgr {

using namespace detail;

namespace {
const int kListenerKey = 0;
}  // namespace

// --- Start-up ---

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

int getFightKind() { return g.fightKind; }

void setIsAutoFight(bool on) {
    g.autoFight = g.keptAutoFight = on;
    setTimeScale(on ? 2.0f : 1.0f);
    if (on && g.held) recount();
}
bool getIsAutoFight() { return g.autoFight; }
bool getGlobalAutoFight() { return g.keptAutoFight; }
void setGlobalAutoFight(bool on) { g.keptAutoFight = on; }
bool getIsReview() { return false; }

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
