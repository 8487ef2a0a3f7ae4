// Another player's hero as the server sends it for the arena, the detention house and friend views: a
// row of eight cells [career id, star, experience, level, evolution grade, skills, equipment, star-mark
// level], checked at the boundary, plus the fate bonuses the owning manager works out for it in its
// team on arrival.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/fellow.h"

struct RemoteFellowRecord {
    std::int64_t id = 0;  // career id
    int star = 0;
    std::int64_t exp = 0;
    int careerLvl = 0;
    int quality = 0;  // evolution grade, a DB_evolution row
    std::vector<fellow::SkillRow> skillList;
    std::vector<fellow::EquipRow> equipList;
    int starLevel = 0;  // the owner's star-mark level
    FateBonusList fellowEncourageList;
};

// A battle's enemy side as a mode hands it over: a robot's monster ids, or another player's heroes.
struct EnemyTeam {
    bool robot = true;
    std::vector<std::int64_t> monsterIds;
    std::vector<RemoteFellowRecord> heroes;
};

namespace remoteFellow {

// Fills each hero's fate bonuses from its team and the team's cheer heroes.
void workOutFates(std::vector<RemoteFellowRecord>& team, const std::vector<std::int64_t>& cheerIds);
// The hero as a fellow; null when its career id is not above 0 or its table rows are missing.
FellowPtr rebuild(const RemoteFellowRecord& record);

}  // namespace remoteFellow

namespace serverRows {

// One row of eight cells, or none when it is short or a cell has the wrong type.
std::optional<RemoteFellowRecord> remoteFellowRow(const nlohmann::json& row);
// The rows that read, in order; the others are skipped and logged with the list's name.
std::vector<RemoteFellowRecord> remoteFellowRows(const nlohmann::json& list, const char* what);

}  // namespace serverRows
