// Stand-in dungeon manager: the fight kind, the current stage and the cleared stages as reported, and
// what the battle asks of them (background, stage dialogue); the game modes come with their subsystem.
#include "game/mgr/dungeonManager.h"

#include <string>

#include "game/common/tool.h"
#include "game/data/Cell.h"
#include "game/data/DBModules.h"
#include "game/base/player.h"

namespace dungeonMgr {
namespace {

constexpr int kDefaultBattleBackground = 120;

struct State {
    int type = 0;
    int stage = 0;
    int maxNormal = 0, maxHard = 0;
    int starLevel = 0, leftStars = 0;
};
State g;

// The DB_dungeon row of the current stage in the normal difficulty, or null.
tables::RowPtr currentStageRow() {
    if (g.stage <= 0) return nullptr;
    for (auto& row : DB_dungeon::getArrDataByField("smallraid_id", g.stage))
        if (row && (*row)["is_hard"].integer(-1) == g_Dungeon_Difficulty_Normal) return row;
    return nullptr;
}

}  // namespace

void init() {
    DB_dungeon::load();
    DB_dungeon_drama::load();
}
void reload() { g = State{}; }

void setDungeonType(int fightKind) { g.type = fightKind; }
int getDungeonType() { return g.type; }

int getCurDungeonSceneId() {
    auto row = currentStageRow();
    if (!row) return kDefaultBattleBackground;
    auto scene = (*row)["dungeon_scene"].toNumber();
    return scene ? static_cast<int>(*scene) : kDefaultBattleBackground;
}

tables::RowPtr getCurDungeonInfo() { return currentStageRow(); }

void setCurDungeonId(int stageId) { g.stage = stageId; }

int CheckHasBeginDrama(bool opening) {
    if (g.type != g_Dungeon_Type_Normal) return 0;
    auto row = currentStageRow();
    if (!row) return 0;
    // A stage dialogue plays only at the first clear.
    if (g.maxNormal >= (*row)["smallraid_id"].integer()) return 0;
    auto parts = tool::split((*row)["darma_id"].toText(), "|");
    if (parts.size() != 2) return 0;
    auto id = tables::parseCanonicalInteger(parts[opening ? 0 : 1]);
    return id && *id > 0 ? static_cast<int>(*id) : 0;
}

int getMaxSectionIdByChapterType(int difficulty) {
    return difficulty == g_Dungeon_Difficulty_Normal ? g.maxNormal : g.maxHard;
}
void setMaxSectionIdByChapterType(int difficulty, int stageId) {
    (difficulty == g_Dungeon_Difficulty_Normal ? g.maxNormal : g.maxHard) = stageId;
}

void setChallengedMaxSectionId(int chapterType, int sectionId) {
    if (chapterType == g_Dungeon_Difficulty_Normal || chapterType == g_Dungeon_Difficulty_Hard)
        setMaxSectionIdByChapterType(chapterType, sectionId);
}
void setCurDungeonStarLevel(int level) { g.starLevel = level; }
int getCurDungeonStarLevel() { return g.starLevel; }
void setLeftDungeonStar(int stars) { g.leftStars = stars; }
int getLeftDungeonStar() { return g.leftStars; }

int getCurTeamconfigEmptySeatCount() {
    int seats = 1;
    for (int level : {2, 3, 9, 16, 25})
        if (player::getLevel() >= level) ++seats;
    return seats;
}

// Stand-in: the star-mark dot comes with the game modes.
void getIsStarCanLevelUp() {}

}  // namespace dungeonMgr
