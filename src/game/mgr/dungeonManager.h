// dungeonMgr: chapters, stages, stars, chests, sweeps, special dungeons and the fight kind.
// Stand-in: what the frame reads; the rest comes with the game modes.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/ConfigTableRow.h"

inline constexpr int g_Dungeon_Type_Normal = 1;   // a campaign stage
inline constexpr int g_Dungeon_Type_Special = 2;  // a special dungeon
inline constexpr int g_Dungeon_Type_Arena = 3;
inline constexpr int g_Dungeon_Type_Detention = 4;
inline constexpr int g_Dungeon_Type_Friend = 5;
inline constexpr int g_Dungeon_Type_Drama = 100;  // the opening battle
inline constexpr int g_Dungeon_Difficulty_Normal = 0;
inline constexpr int g_Dungeon_Difficulty_Hard = 1;

namespace dungeonMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

void setDungeonType(int fightKind);
int getDungeonType();  // 0 before the first set
// The battle background of the current stage (dungeon_scene of its normal-difficulty DB_dungeon row);
// 120 when there is none.
int getCurDungeonSceneId();
// The DB_dungeon row of the current stage (normal difficulty), or none.
tables::RowPtr getCurDungeonInfo();
// The current stage: chapter * 100 + stage number.
void setCurDungeonId(int stageId);
// For a campaign fight, the id of the current stage's opening (true) or closing (false) dialogue
// (darma_id of its DB_dungeon row) when the stage lies above the highest cleared normal stage; 0
// otherwise.
int CheckHasBeginDrama(bool opening);
// The highest cleared stage id of the difficulty as last reported; 0 when none is known.
int getMaxSectionIdByChapterType(int difficulty);
void setMaxSectionIdByChapterType(int difficulty, int stageId);
// The highest cleared section of that difficulty (0 normal, 1 hard), from the base information.
void setChallengedMaxSectionId(int chapterType, int sectionId);
// The star-mark track level (0 until set) and the spare stage stars.
void setCurDungeonStarLevel(int level);
int getCurDungeonStarLevel();
void setLeftDungeonStar(int stars);
int getLeftDungeonStar();
// The open battle seats: 1 plus the number of the account levels 2, 3, 9, 16 and 25 reached.
int getCurTeamconfigEmptySeatCount();
// Recomputes the star-mark dot; the player model calls it after every change of the coin.
void getIsStarCanLevelUp();

// The selected difficulty (0 normal, 1 hard), the selected stage's id and its index in its chapter.
void setCurChapterType(int difficulty);
int getCurChapterType();
int getCurSectionId();
int getSectionId();
// The stars recorded for the stage at that index of the selected chapter and difficulty; 0 when none.
int getSectionStarCountByIdx(int index);
// Records a won stage: its stars, and a first clear of the next stage moves the highest cleared on.
void processWinSection(int difficulty, int stageId, int stars);

// The selected special stage.
void setCurSDungeonSectionId(int id);
int getCurSDungeonSectionId();
// Counts one more win of the current special stage.
void winCurSpecialSection();
int getSpecialSectionWins(int id);

// Battle results. Stand-in: the request is kept (lastFightResultRequest) and answered at once with
// the stand-in reply ({"result":0} unless a test sets another).
using ReplyCallback = std::function<void(const std::string& reply)>;
void requestDungeonFightResult(ReplyCallback callback, int difficulty, int stageId, const std::string& heroList,
                               int outcome, int stars, const std::string& battleList);
bool processDungeonFightResult(const std::string& reply);
void requestSpecialDungeonResult(ReplyCallback callback, int stageId, const std::string& heroList, int outcome,
                                 int stars, const std::string& battleList);
bool processSpecialDungeonResult(const std::string& reply);
const nlohmann::json& lastFightResultRequest();
void setStandInResultReply(const std::string& reply);

}  // namespace dungeonMgr
