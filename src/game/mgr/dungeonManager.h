// dungeonMgr: the story campaign (chapters in two difficulties, stages, stars, attempts, chests and
// sweeps), the special dungeons, the star-mark track, and the fight kind every battle branches on.
//
// The manager keeps the current selection (difficulty, chapter and stage; special chapter and stage)
// from which a battle takes its enemy waves and background, and the player's campaign progress per
// difficulty. Its request functions go through the request helper with the pairs below (the waiting
// spinner opens and the request is queued); the process functions read the reply at the boundary (positional rows
// checked for length and type, ids and counts as numbers or decimal text) and, on a refusal, hand the code to the error
// table and change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/http.h"
#include "game/data/ConfigTableRow.h"
#include "game/define/dungeonDefine.h"
#include "game/define/requestCodes.h"
#include "game/mgr/request.h"

// The best result of one stage in one difficulty.
struct SectionProgressRecord {
    int SectionId = 0;
    int SectionStar = 0;      // 0 to 3
    int challenge_times = 0;  // attempts used today, less the allowance per bought reset
    int buy_times = 0;        // resets bought today
};

// The chests taken in one chapter and difficulty.
struct ChapterBoxRecord {
    int ChapterId = 0;       // the chapter's big-raid id
    int getRewardCount = 0;  // chests taken, in order
};

// The campaign progress of one difficulty.
struct DungeonProgressRecord {
    int chapterType = 0;
    int maxSctionId = 0;  // highest cleared section id; 0 when none
    std::vector<SectionProgressRecord> sectionList;
    std::vector<ChapterBoxRecord> rewardList;
};

// One item of the last fight's reward summary.
struct FightRewardItemRecord {
    std::int64_t pos = 0;
    std::int64_t id = 0;
    std::int64_t nCount = 0;
};

struct SweepItemRow {
    std::int64_t pos = 0, itemId = 0, count = 0;
};
struct SweepValue {
    int id = 0;        // virtual item: 2 coin, 4 experience
    double count = 0;  // per time swept
};
// The result of the last sweep.
struct SweepResultRecord {
    std::vector<SweepValue> vList;                    // {2, coin per time}, {4, exp per time}
    std::vector<std::vector<SweepItemRow>> itemList;  // one list per time swept
    std::vector<SweepItemRow> bonusList;              // extra items of the whole sweep
};

// Today's wins in one special chapter: [chapter id, wins].
using SpecialDungeonProgressEntry = std::vector<int>;

namespace dungeonMgr {

// The campaign's request pairs. Each reply's process function removes the spinner its request opened,
// except the star mark's: the star-mark screen removes that one when it has read the reply.
namespace requests {
inline constexpr const request::Pair& kDungeonInfo = request::pairOf(g_C2G_REQ_DUNGEON_INFO);
inline constexpr const request::Pair& kFightResult = request::pairOf(g_C2G_REQ_DUNGEON_FIGHT_RESULT);
inline constexpr const request::Pair& kSweep = request::pairOf(g_C2G_REQ_DUNGEON_SWEEP);
inline constexpr const request::Pair& kGetReward = request::pairOf(g_C2G_REQ_DUNGEON_GET_REWARD);
inline constexpr const request::Pair& kBuyFightCount = request::pairOf(g_C2G_REQ_DUNGEON_BUY_FIGHT_COUNT);
inline constexpr const request::Pair& kSpecialInfo = request::pairOf(g_C2G_REQ_SPECIAL_DUNGEON_INFO);
inline constexpr const request::Pair& kSpecialResult = request::pairOf(g_C2G_REQ_SPECIAL_DUNGEON_RESULT);
inline constexpr const request::Pair& kStarMarkInfo = request::pairOf(g_C2G_REQ_GET_STAR_MARK_INFO);
inline constexpr const request::Pair& kAddStarMarkLevel = request::pairOf(g_C2G_REQ_ADD_STAR_MARK_LEVEL);
}  // namespace requests

// Loads the tables and resets the progress; reload throws every value away for the account switch.
void init();
void reload();

// --- Fight kind and selection ---
void setDungeonType(int fightKind);
int getDungeonType();  // 0 before the first set
// Keeps the chapter index and its big-raid id for the difficulty in use now.
void setSelectedChapterIdx(int chapterIdx);
int getSelectedChapterIdx();
int getCurChapterId();
void setCurChapterType(int difficulty);
int getCurChapterType();
// Keeps the stage index and, when the selected chapter has that stage, its section id.
void setSectionId(int stageIdx);
int getSectionId();
int getCurSectionId();
// The selection of a task or gain-path jump: the difficulty first, then the chapter (so the kept
// big-raid id is that difficulty's), then the stage index, brought back to the last open stage of
// the chapter when it names a locked one. The stage index selected; 0, with no stage selected, when
// the chapter itself is locked.
int selectJumpSection(int difficulty, int chapterIdx, int stageIdx);

// --- Chapters and stages ---
int getChapterCount();
tables::RowPtr getChapterResInfoById(int chapterIdx);
tables::RowPtr getSectionInfoByIdx(int stageIdx);
std::string getSectionNameByIdx(int stageIdx);
int getSectionCountByChapterIdx(int chapterIdx);
std::vector<std::int64_t> getSectionDropByIdx(int stageIdx);

// --- Progress ---
bool getDungeonInfoIsReq();
int getMaxSectionIdByChapterType(int difficulty);
void setChallengedMaxSectionId(int difficulty, int sectionId);
int getSectionStarCountByIdx(int stageIdx);
int getChapterCurStar(int chapterIdx);
int getMaxStarCountByChapterIdx(int chapterIdx);
// The live record of a difficulty (0 or 1; any other value reads the normal one).
const DungeonProgressRecord& getProgressRecord(int difficulty);

// --- Availability ---
// The highest open chapter of the difficulty (0 when no hard chapter is open), never past the last.
int getAvailableChapterIdx(int difficulty);
int getAvailableSectionId();
int getAvailableSectionIdx();
int getChapterAvailableSectionIdx(int difficulty, int chapterIdx);
bool dungeonIsUnlock(int difficulty, int rowId);

// --- Battle support ---
int getCurTeamconfigEmptySeatCount();
tables::RowPtr getCurDungeonInfo();
int getCurDungeonSceneId();
int getCurSectionPowerCost();
bool checkCurSctionLvl();
bool checkCurSectionPower();

// --- 130001 ---
void requestDungeonInfo(HttpCallback callback);
bool processDungeonInfo(const std::string& reply);

// --- Stage results (130002) and the reward summary ---
void requestDungeonFightResult(HttpCallback callback, int difficulty, int sectionId, const std::string& heroList,
                               int win, int stars, const std::string& battleList);
bool processDungeonFightResult(const std::string& reply);
void processWinSection(int difficulty, int sectionId, int stars);
std::int64_t getPlayerExpReward();
std::int64_t getCoinReward();
int getItemRewardCount();
const FightRewardItemRecord* getItemRewardByIndex(int index);
void releaseReward();

// --- Attempts and bought resets (130005) ---
int getSectionChallengeTimesById(int sectionId);
void modifySectionChallengeTimesById(int sectionId, int delta);
// The selected stage's attempts left today: its daily allowance less those used, never below 0.
int getCurSectionLeftChallengeTimes();
int getCurSectionCanSweepCount();
int getSectionDungeonBuyTimes(int difficulty, int sectionId);
int getCurSectionDungeonBuyTimes();
void modifySectionDungeonBuyTimes(int difficulty, int sectionId, int delta);
void modifyCurSectionDungeonBuyTimes(int delta);
int getSectionBuyTimesCost(int purchase);
void requestDungeonBuyFightCount(HttpCallback callback, int difficulty, int sectionId, int cost);
bool processDungeonBuyFightCount(const std::string& reply);

// --- Sweeps (130003) ---
void requestDungeonSweep(HttpCallback callback, int difficulty, int sectionId, int times, std::int64_t cardPos,
                         std::int64_t cardId);
bool processDungeonSweep(const std::string& reply);
const SweepResultRecord& getSweepResult();

// --- Chests (130004) ---
int getChapterGetRewardCountById(int bigraidId);
void setDungeonBoxGetRewardCount(int difficulty, int bigraidId, int count);
std::vector<int> getConditionStarList(int chapterIdx, int difficulty);
bool getBoxIsCanGet();
int getShouldShowStarCount();
tables::RowPtr getDungeonRewardInfo(int chapterIdx, int difficulty, int n);
void requestDungeonGetReward(HttpCallback callback, int difficulty, int bigraidId, int num);
bool processDungeonGetReward(const std::string& reply);

// --- Special dungeons (130006, 130007) ---
void requestSpecialDungeonInfo(HttpCallback callback);
bool processSpecialDungeonInfo(const std::string& reply);
int getSDungeonDayIdx();
const std::vector<SpecialDungeonProgressEntry>& getSDungeonTodayInfo();
const SpecialDungeonProgressEntry* getSDungeonInfoById(int chapterId);
void setSDungeonChapterId(int chapterId);
int getSDungeonChapterId();
tables::RowList getSDungeonDifficultyTable(int chapterId);
tables::RowPtr getSDungeonInfoBySectionIdx(int stageIdx);
std::vector<std::int64_t> getSDungeonDropBySectionIdx(int stageIdx);
int getSDungeonPowerCostBySectionIdx(int stageIdx);
void setCurSDungeonSectionId(int stageIdx);
int getCurSDungeonSectionId();
bool checkSDungeonLvl();
bool checkSDungeonPowerCost();
bool checkCanFight();
void requestSpecialDungeonResult(HttpCallback callback, int stageId, const std::string& heroList, int win, int stars,
                                 const std::string& battleList);
bool processSpecialDungeonResult(const std::string& reply);
void winCurSpecialSection();

// --- Star mark (290001, 290002) ---
void getDungeonStarMarkInfo(HttpCallback callback);
bool processStarMarkInfoData(const std::string& reply);
void addDungeonStarMarkLevel(HttpCallback callback, int cardIdx);
bool processAddStarMarkLevelData(const std::string& reply);
int getCurDungeonStarLevel();
void setCurDungeonStarLevel(int level);
int getLeftDungeonStar();
void setLeftDungeonStar(int stars);
int getOpenCount();
int getOpenCardByIndex(int cardIdx);
int getCardIsOpenByIndex(int cardIdx);
// Recomputes the star-mark dot: lit when the star-mark function is open and the next card is
// affordable; left as it is when the track is complete.
void getIsStarCanLevelUp();

// --- Stage dialogue ---
// The dialogue before (true) or after (false) the coming campaign stage, or 0.
int CheckHasBeginDrama(bool isBegin);

}  // namespace dungeonMgr
