#include "game/base/remoteFellow.h"

#include <limits>

#include "game/base/serverRows.h"

namespace serverRows {

std::optional<RemoteFellowRecord> remoteFellowRow(const nlohmann::json& row) {
    // All eight cells must be there: the first seven are an owned hero's row, the eighth the star mark.
    if (!row.is_array() || row.size() < 8) return std::nullopt;
    auto hero = fellowRow(row);
    auto starLevel = integer(row[7]);
    if (!hero || !starLevel || *starLevel < 0 || *starLevel > std::numeric_limits<int>::max()) return std::nullopt;
    RemoteFellowRecord r;
    r.id = hero->careerId;
    r.star = hero->star;
    r.exp = hero->exp;
    r.careerLvl = hero->level;
    r.quality = hero->evoLevel;
    r.skillList = std::move(hero->skills);
    r.equipList = std::move(hero->equipment);
    r.starLevel = int(*starLevel);
    return r;
}

std::vector<RemoteFellowRecord> remoteFellowRows(const nlohmann::json& list, const char* what) {
    return rows(list, what, remoteFellowRow);
}

}  // namespace serverRows
