// Stand-in dungeon manager: the fight kind, the current stage and the cleared stages as reported, and
// what the battle asks of them (background, stage dialogue); the game modes come with their subsystem.
#include "game/mgr/dungeonManager.h"

#include <map>
#include <string>

#include "game/mgr/standInResult.h"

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
    int chapterType = g_Dungeon_Difficulty_Normal;
    std::map<std::pair<int, int>, int> stars;  // (difficulty, stage) -> stars
    int specialStage = 0;
    std::map<int, int> specialWins;
    StandInResultRequest result;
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

void setCurChapterType(int difficulty) { g.chapterType = difficulty; }
int getCurChapterType() { return g.chapterType; }
int getCurSectionId() { return g.stage; }
int getSectionId() { return g.stage % 100; }

int getSectionStarCountByIdx(int index) {
    auto it = g.stars.find({g.chapterType, g.stage - g.stage % 100 + index});
    return it == g.stars.end() ? 0 : it->second;
}

void processWinSection(int difficulty, int stageId, int stars) {
    g.stars[{difficulty, stageId}] = stars;
    int& highest = difficulty == g_Dungeon_Difficulty_Normal ? g.maxNormal : g.maxHard;
    if (stageId > highest) highest = stageId;
}

void setCurSDungeonSectionId(int id) { g.specialStage = id; }
int getCurSDungeonSectionId() { return g.specialStage; }
void winCurSpecialSection() { ++g.specialWins[g.specialStage]; }
int getSpecialSectionWins(int id) { return g.specialWins.count(id) ? g.specialWins[id] : 0; }

void requestDungeonFightResult(ReplyCallback callback, int difficulty, int stageId, const std::string& heroList,
                               int outcome, int stars, const std::string& battleList) {
    g.result.send(callback, {{"code", "130002"}, {"type", difficulty}, {"dungeon_id", stageId}, {"career_list", heroList},
                             {"iswin", outcome}, {"battle_star", stars}, {"battle_list", battleList}});
}

void requestSpecialDungeonResult(ReplyCallback callback, int stageId, const std::string& heroList, int outcome,
                                 int stars, const std::string& battleList) {
    g.result.send(callback, {{"code", "130007"}, {"dungeon_id", stageId}, {"career_list", heroList}, {"iswin", outcome},
                             {"battle_star", stars}, {"battle_list", battleList}});
}

bool processDungeonFightResult(const std::string& reply) { return StandInResultRequest::accepted(reply); }
bool processSpecialDungeonResult(const std::string& reply) { return StandInResultRequest::accepted(reply); }
const nlohmann::json& lastFightResultRequest() { return g.result.last; }
void setStandInResultReply(const std::string& reply) { g.result.reply = reply; }

}  // namespace dungeonMgr
