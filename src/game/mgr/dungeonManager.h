// dungeonMgr: chapters, stages, stars, chests, sweeps, special dungeons and the fight kind.
// Stand-in: what the frame reads; the rest comes with the game modes.
#pragma once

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

}  // namespace dungeonMgr
