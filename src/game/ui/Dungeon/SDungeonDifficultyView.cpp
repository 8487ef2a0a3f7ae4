/*
 * Works out what the special stage screen shows and allows from the player's level, the dungeon
 * manager and the config tables. It holds no state of its own, so each call reads the current
 * values. The stage list and the win counts refer to the manager's selected chapter, which has to
 * be set before they are called.
 */
#include "game/ui/Dungeon/SDungeonDifficultyView.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/mgr/dungeonManager.h"

namespace sdungeonStages {

std::vector<Stage> stages() {
    std::vector<Stage> out;
    int level = player::getLevel();
    int i = 0;
    for (const auto& row : dungeonMgr::getSDungeonDifficultyTable(dungeonMgr::getSDungeonChapterId())) {
        int open = int((*row)[DB_dungeon_special::col::level_limit].integer());
        // Indexes follow table order from 1; a stage with limit 30 is locked at level 29 and open
        // at 30.
        out.push_back({++i, open, level < open});
    }
    return out;
}

bool maySelect(int stageIdx) {
    auto row = dungeonMgr::getSDungeonInfoBySectionIdx(stageIdx);
    return row && player::getLevel() >= (*row)[DB_dungeon_special::col::level_limit].integer();
}

std::vector<std::int64_t> stageMonsters(int stageIdx) {
    auto row = dungeonMgr::getSDungeonInfoBySectionIdx(stageIdx);
    if (!row) return {};
    return tables::previewMonsters(
        tables::parseMonsterWaveList((*row)[DB_dungeon_special::col::monster_dungeon].toText()));
}

int winsToday() {
    const auto* e = dungeonMgr::getSDungeonInfoById(dungeonMgr::getSDungeonChapterId());
    return e ? (*e)[1] : 0;
}

int winsAllowed() {
    auto row = DB_dungeon_special_total::getDataById(dungeonMgr::getSDungeonDayIdx());
    if (!row) return 0;
    const std::string cell = (*row)[DB_dungeon_special_total::col::raid_id].toText();
    // The cell lists chapter|wins pairs joined by '*': with 3|2*5|1, chapter 5 gets 1. A malformed
    // pair is passed over, and a chapter not listed gets 0.
    for (auto entry : tables::splitCell(cell, '*')) {
        auto fields = tables::splitCell(entry, '|');
        std::int64_t chapter = 0, wins = 0;
        if (fields.size() == 2 && tables::parseField(fields[0], chapter) && tables::parseField(fields[1], wins) &&
            chapter == dungeonMgr::getSDungeonChapterId())
            return int(wins);
    }
    return 0;
}

std::string countText() {
    int allowed = winsAllowed();
    // Three wins with 2 allowed show as 0/2 rather than -1/2.
    return std::to_string(std::max(0, allowed - winsToday())) + "/" + std::to_string(allowed);
}

Fight checkFight() {
    if (!dungeonMgr::checkCanFight()) return Fight::Refused;
    if (winsToday() >= winsAllowed()) return Fight::NoWinsLeft;
    return Fight::Go;
}

}  // namespace sdungeonStages
