/*
 * Turns the rows the server sends for other players' heroes into checked records, and those
 * records into fighters built by the same setters as the player's own. A row is read first,
 * workOutFates then fills the bonuses for the whole team, and rebuild comes last because it copies
 * those bonuses into the hero.
 */
#include "game/base/remoteFellow.h"

#include <limits>

#include "game/base/serverRows.h"
#include "game/mgr/fateManager.h"

namespace remoteFellow {

void workOutFates(std::vector<RemoteFellowRecord>& team, const std::vector<std::int64_t>& cheerIds) {
    std::vector<std::int64_t> ids;
    ids.reserve(team.size());
    // The ids of the whole team are gathered before any bonus is worked out, since each hero's
    // bonuses depend on all its team-mates.
    for (const auto& r : team) ids.push_back(r.id);
    for (auto& r : team) r.fellowEncourageList = fateMgr::getEncourageListInBattleList(r.id, ids, cheerIds);
}

FellowPtr rebuild(const RemoteFellowRecord& record) {
    if (record.id <= 0) return nullptr;
    auto hero = fellow::make(record.id);
    if (!hero) return nullptr;
    // Another player's hero is not held to this account's level.
    hero->cappedByAccount = false;
    hero->setStarLevel(record.star);
    hero->setLevel(record.careerLvl);
    hero->setExp(record.exp);
    hero->setEvoLevel(record.quality, false);
    hero->initSkillList(record.skillList);
    hero->initFellowEquip(record.equipList);
    hero->setDungeonStar(record.starLevel);
    hero->setEncourageList(record.fellowEncourageList);
    return hero;
}

}  // namespace remoteFellow

namespace serverRows {

std::optional<RemoteFellowRecord> remoteFellowRow(const nlohmann::json& row) {
    // All eight cells must be there: the first seven are an owned hero's row, the eighth the star mark.
    if (!row.is_array() || row.size() < 8) return std::nullopt;
    auto hero = fellowRow(row);
    auto starLevel = integer(row[7]);
    // The upper bound keeps the narrowing to int below from changing the value.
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
    // Each row is read on its own, so one bad row does not cost the others.
    return rows(list, what, remoteFellowRow);
}

}  // namespace serverRows
