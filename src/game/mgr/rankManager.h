// rankmgr: the leaderboards. The current arena ranking (board 3, request 170006) is what the arena's
// ranking pop-up shows; the other boards come with the leaderboard screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/http.h"
#include "game/define/rankTypes.h"
#include "game/define/requestCodes.h"
#include "game/mgr/request.h"

// One hero of a ranked player's line-up.
struct RankCareerEntry {
    std::int64_t nCareerId = 0;
    int nStarLevel = 0;
    std::int64_t nExp = 0;
    int nLevel = 0;
    int nQuality = 0;
};

// One row of a board; nRank is its place in the reply.
struct RankRowRecord {
    std::int64_t nCId = 0;
    int nCLvl = 0;
    std::string strCName;
    std::int64_t nIconId = 0;
    std::int64_t nFightValue = 0;
    std::vector<RankCareerEntry> pCareerList;
    int nRank = 0;
    std::vector<std::int64_t> pMonsterList;  // a robot's monster ids
    int nIsRobot = 0;                        // 1: a robot, whose team is pMonsterList
};

namespace rankmgr {

// The spinner opens with the request; the completion callback removes it first thing.
inline constexpr const request::Pair& kCurArenaRank = request::pairOf(g_C2G_REQ_ARENA_RANK);

void init();
void requestGetCurArenaRank(HttpCallback callback);
// Replaces board 3 and the own place on it; false (nothing changed) on a refusal.
bool processCurArenaRank(const std::string& reply);
bool getRequestByRankType(int subType);
int getRankCountBySubType(int subType);
// The row at a place from 1; null past the end, below 1 or for another board.
const RankRowRecord* getRankInfoByIndex(int subType, int position);
// My rank and my fight value on board 3 (0, 0 elsewhere).
std::pair<int, std::int64_t> getMyRankInfoBySubType(int subType);
void setSelectRank(int position);
// Empties the boards and their fetched flags; the own places stay.
void clearRankInfo();

}  // namespace rankmgr
