#include "game/base/player.h"

#include <map>

#include "game/define/GlobalDefine.h"

namespace player {
namespace {
struct State {
    int level = 1;
    int exp = 0;
    bool levelUpOwed = false;
    int evolutionChecks = 0;
    std::map<int, std::vector<FellowPtr>> battleLists;
};
State g;
}  // namespace

int getLevel() { return g.level; }
int getExp() { return g.exp; }

int getBattleListCountByType(int formationType) {
    auto it = g.battleLists.find(formationType);
    return it == g.battleLists.end() ? 0 : static_cast<int>(it->second.size());
}

FellowPtr getNormalFellowByIndex(int position) {
    auto it = g.battleLists.find(g_Formation_Type_Normal);
    if (it == g.battleLists.end() || position < 1 || position > static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<std::size_t>(position - 1)];
}

void setLevelUpStart(bool owed) { g.levelUpOwed = owed; }
bool getLevelUpStart() { return g.levelUpOwed; }
void CheckFellowCanEvolution() { ++g.evolutionChecks; }
int evolutionCheckCount() { return g.evolutionChecks; }

void setLevel(int level) { g.level = level; }
void setExp(int exp) { g.exp = exp; }
void setBattleList(int formationType, std::vector<FellowPtr> heroes) { g.battleLists[formationType] = std::move(heroes); }

void release() { g = State{}; }

}  // namespace player
