// The opening battle: its scripted line-up and the script's steps between its records.
#include "game/fight/fightManager.h"

#include "game/data/DBModules.h"
#include "game/define/dungeonDefine.h"
#include "game/fight/fightScreens.h"
#include "game/fight/fightState.h"

namespace fightMgr::detail {
namespace {

// The opening battle's line-up, one DB_monster_battle id per position 1..12 (0 leaves it empty).
constexpr std::int64_t kDramaLineUp[12] = {90001, 90002, 90003, 90004, 90005, 0, 90006, 90007, 90008, 0, 90009, 90010};

}  // namespace

// The index moves on before its row is read, so after index 1 the first step reads row 2. Without
// a script screen the index stays put; a missing row gives type -1, though the index has moved.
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

}  // namespace fightMgr::detail

namespace fightMgr {

using namespace detail;

void initDramInfo() {
    resetBattle(g_Dungeon_Type_Drama);
    g.setup = BattleSetup{};
    g.setup.fightKind = g_Dungeon_Type_Drama;
    g.dramaIndex = 1;
    for (int pos = 1; pos <= 12; ++pos) {
        bool left = pos <= 6;
        // Position 7 takes entry 6 of the line-up, 90006, and joins the right team.
        addFighter(left ? g.leftTeam : g.rightTeam, buildMonster(kDramaLineUp[pos - 1], left, pos));
    }
    // Runs after the loop so that both teams are complete when the positions are indexed.
    indexPositions();
}

int GetDramaIndex() { return g.dramaIndex; }
void SetDramaIndex(int index) { g.dramaIndex = index; }
// Passes a copy, because play() swaps g.cur with the next record.
void ProduceDramaFightSeq() {
    if (g.hasCur) GoOnProduceSequence(AttackInfo(g.cur));
}
// Changes the sequence state alone: unlike SetFightResult, it works out no stars and sends no
// report.
void SkipDrama() { g.seq = g_Fight_Seq_Over; }

}  // namespace fightMgr
