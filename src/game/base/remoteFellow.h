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

namespace serverRows {

// One row of eight cells, or none when it is short or a cell has the wrong type.
std::optional<RemoteFellowRecord> remoteFellowRow(const nlohmann::json& row);
// The rows that read, in order; the others are skipped and logged with the list's name.
std::vector<RemoteFellowRecord> remoteFellowRows(const nlohmann::json& list, const char* what);

}  // namespace serverRows
