// rankmgr: the five leaderboards (team fight value, daily and current arena ranking, dungeon stars,
// family contribution), the player's own place on them, and their requests. A board's rows stay
// until clearRankInfo, which the screens call when they close; the own places stay until the next
// reply of their board. The account switch forgets all of it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/replyHandlers.h"
#include "game/define/rankTypes.h"
#include "game/mgr/request.h"

// One hero of a ranked player's line-up: [career id, star, experience, level, evolution, ...].
struct RankCareerEntry {
    std::int64_t nCareerId = 0;
    int nStarLevel = 0;
    std::int64_t nExp = 0;
    int nLevel = 0;
    int nQuality = 0;
};

// One row of a board; nRank is its place in the reply. Player boards (1 to 4):
// [id, level, name, head, fight value, heroes] and, on the arena boards, [.., monster ids, robot], on
// the dungeon-star board [.., stars]. Family board (5): [family id, level, name, contribution].
struct RankRowRecord {
    std::int64_t nCId = 0;  // character id; the family's id on board 5
    int nCLvl = 0;
    std::string strCName;
    std::int64_t nIconId = 0;
    std::int64_t nFightValue = 0;
    std::vector<RankCareerEntry> pCareerList;
    int nRank = 0;
    std::vector<std::int64_t> pMonsterList;  // arena boards: a robot's monster ids
    int nIsRobot = 0;                        // arena boards: 1 a robot, whose team is pMonsterList
    std::int64_t nDungeonStar = 0;           // board 4
    std::int64_t nExp = 0;                   // board 5: the family's total contribution
};

// The player's own place: rank (0 not ranked) and fight value or stars; on board 5 the family's rank,
// name and id.
struct MyRankInfo {
    std::int64_t rank = 0;
    std::int64_t value = 0;
    std::string familyName;
    std::int64_t familyId = 0;
    bool operator==(const MyRankInfo&) const = default;
};

namespace rankmgr {

using Done = request::Done;

// A board's reply; none when it does not have the board's shape.
struct BoardReply {
    std::vector<RankRowRecord> rows;
    MyRankInfo mine;
    static std::optional<BoardReply> read(int board, const nlohmann::json& reply);
};

// Loads the leaderboard menu and forgets every board (start-up and the account switch).
void init();

// Fetch one board: its rows and own place replaced, the board marked fetched.
void requestGetFigthtValueRank(Done onAccepted = {}, request::Refused onRefused = {});
void requestGetDailyArenaRank(Done onAccepted = {}, request::Refused onRefused = {});
void requestGetCurArenaRank(Done onAccepted = {}, request::Refused onRefused = {});
void requestGetDungeonStarRank(Done onAccepted = {}, request::Refused onRefused = {});
void requestGetFamilyContributeRank(Done onAccepted = {}, request::Refused onRefused = {});
// The same by board number; nothing for another value.
void getRquestHttpDataByType(int subType, Done onAccepted = {}, request::Refused onRefused = {});

// Whether the board has been fetched since the last clearRankInfo; false for another value.
bool getRequestByRankType(int subType);
int getRankCountBySubType(int subType);
// The row at a place from 1; null past the end, below 1 or for another board.
const RankRowRecord* getRankInfoByIndex(int subType, int position);
// The own place on a board; all zero on board 2 and for another value.
MyRankInfo getMyRankInfoBySubType(int subType);
void setSelectRank(int position);
// Empties the five boards and their fetched flags; the own places stay.
void clearRankInfo();

}  // namespace rankmgr
