// dungeonMgr's one state, shared by its source files (dungeonManager.cpp: selection, progress and
// availability; dungeonResults.cpp: stage results, attempts, sweeps and chests; dungeonSpecial.cpp:
// special dungeons and the star-mark track). Nothing outside the manager includes it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/serverRows.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/request.h"

namespace dungeonMgr::detail {

struct State {
    int fightKind = 0;
    int chapterIdx = 0;  // 0: none selected
    int difficulty = g_Dungeon_Difficulty_Normal;
    int bigraidId = 0;  // 0: none kept
    int stageIdx = 0;
    int sectionId = 0;
    int specialChapterId = 0;
    int specialStageIdx = 0;
    int specialStageId = 0;
    std::array<DungeonProgressRecord, 2> progress{};
    bool progressLoaded = false;

    // The last fight's reward summary.
    std::int64_t rewardCoin = 0, rewardExp = 0;
    std::vector<FightRewardItemRecord> rewardItems;
    SweepResultRecord sweep;

    // Special dungeons.
    int weekDay = 0;
    std::vector<SpecialDungeonProgressEntry> specialToday;

    // Star mark.
    int starLevel = 0;
    int spareStars = 0;
    std::array<int, 7> openOrder{};  // slot i: the card opened i-th, 0 empty
    std::array<int, 7> openFlags{};  // card k: 1 when open
};
State& st();

// The record of a difficulty; nullptr for a value that is neither 0 nor 1.
DungeonProgressRecord* record(int difficulty);
// The first stage record of that section id in the difficulty, or nullptr.
SectionProgressRecord* sectionRecord(int difficulty, int sectionId);

// The stage rows of a big-raid id in a difficulty, in ascending row id.
tables::RowList stagesOf(int difficulty, int bigraidId);
// The big-raid id of a chapter in a difficulty; 0 without a chapter row.
int bigraidOf(int chapterIdx, int difficulty);

// A reply member, or null.
const nlohmann::json& member(const nlohmann::json& obj, const char* key);
// A whole number given as a JSON number or decimal text that fits an int.
std::optional<int> intValue(const nlohmann::json& v);

// An accepted reply whose data cannot be read is a failed one: the table's unknown-error toast shows.
inline constexpr int kUnreadableReply = 999;

// What a fight reply (130002, 130007) brings.
struct FightRewardData {
    std::int64_t strength = 0, coin = 0, exp = 0, heroExp = 0;
    std::vector<serverRows::ItemServerRow> items;
};
// Applies a fight reply: strength set, coin and experience added, each fighting hero's experience,
// items to the bag and the reward summary. False, with nothing changed, for a refusal or a data_list
// that does not fit.
bool processFightReply(const request::Pair& pair, const std::string& reply);

// A request body with the game user id besides its own keys (the helper adds the session and the
// character id).
nlohmann::json withUserId(nlohmann::json body = nlohmann::json::object());

}  // namespace dungeonMgr::detail
