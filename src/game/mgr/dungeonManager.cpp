// Placeholder bodies; being written.
#include "game/mgr/dungeonManager.h"

namespace dungeonMgr {
namespace {
struct State {
    int type = 0;
    int stage = 0;
    int maxNormal = 0, maxHard = 0;
};
State g;
}  // namespace

void init() {}
void reload() { g = State{}; }
void setDungeonType(int fightKind) { g.type = fightKind; }
int getDungeonType() { return g.type; }
int getCurDungeonSceneId() { return 120; }
void setCurDungeonId(int stageId) { g.stage = stageId; }
int CheckHasBeginDrama(bool) { return 0; }
int getMaxSectionIdByChapterType(int difficulty) { return difficulty == 0 ? g.maxNormal : g.maxHard; }
void setMaxSectionIdByChapterType(int difficulty, int stageId) { (difficulty == 0 ? g.maxNormal : g.maxHard) = stageId; }

}  // namespace dungeonMgr
