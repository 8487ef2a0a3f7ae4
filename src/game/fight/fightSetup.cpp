/*
 * Gathers a battle's input into one BattleSetup. currentBattleSetup reads the fight kind,
 * describes the player's formation seat by seat, then fills the enemy side according to the kind.
 * Stage kinds parse a table cell into monster waves, while arena, friend and detention fights go
 * through setEnemyTeam. Local and remote heroes alike end in heroDescriptor, so both get their
 * numbers by the same rules.
 */
#include "game/fight/fightSetup.h"

#include <cmath>

#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/friendManager.h"

namespace fightSetup {

std::vector<std::vector<std::int64_t>> parseMonsterWaves(const std::string& cell) {
    std::vector<std::vector<std::int64_t>> waves;
    if (cell.empty()) return waves;
    for (const auto& wave : tool::split(cell, "*")) {
        std::vector<std::int64_t> ids;
        for (const auto& slot : tool::split(wave, "|")) {
            auto v = tables::Cell(slot).toNumber();
            // An unusable id becomes 0 instead of being dropped, so later ids keep their slots:
            // "101|-1|103" gives {101, 0, 103}. The upper bound keeps the cast within 64 bits.
            ids.push_back(v && *v > 0 && *v < 9e18 ? std::int64_t(*v) : 0);
        }
        waves.push_back(std::move(ids));
    }
    return waves;
}

FighterDesc heroDescriptor(const FellowPtr& hero) {
    FighterDesc d;
    if (!hero) return d;
    // Has to come before the copying below, which takes the attributes as this call leaves them on
    // the hero.
    attrMgr::countFellowAttr(hero);
    d.careerId = hero->fellowId;
    d.careerType = hero->roleData ? int((*hero->roleData)[DB_career::col::careertype].integer()) : 0;
    d.level = hero->level;
    d.starLevel = hero->starLevel;
    d.evoLevel = hero->evoLevel;
    for (std::size_t i = 0; i < d.attrs.size(); ++i) {
        double v = hero->baseAttr[i];
        // Rounds down, so 12.9 gives 12 and -0.5 gives -1; a non-finite or huge value becomes 0,
        // since casting it could be undefined.
        d.attrs[i] = std::isfinite(v) && v > -9e15 && v < 9e15 ? std::int64_t(std::floor(v)) : 0;
        d.attrPrm[i] = std::isfinite(hero->attrPrmArr[i]) ? hero->attrPrmArr[i] : 0;
    }
    for (const auto& s : hero->skillList) {
        auto id = s.id.toNumber();
        // Skills without a usable id are left out; the others carry their own pos, so a gap shifts
        // nothing.
        if (id && *id > 0 && *id < 9e15) d.skills.push_back({s.pos, std::int64_t(*id), s.level});
    }
    d.resouseData = hero->resouseData;
    return d;
}

std::vector<std::optional<FighterDesc>> remoteDescriptors(const std::vector<RemoteFellowRecord>& heroes) {
    std::vector<std::optional<FighterDesc>> out;
    out.reserve(heroes.size());
    for (const auto& r : heroes) {
        auto hero = remoteFellow::rebuild(r);
        out.push_back(hero ? std::optional<FighterDesc>(heroDescriptor(hero)) : std::nullopt);
    }
    return out;
}

void setEnemyTeam(BattleSetup& s, const EnemyTeam& team) {
    if (team.robot) {
        s.monsterWaves = {team.monsterIds};
    } else {
        s.remote = true;
        s.remoteHeroes = remoteDescriptors(team.heroes);
    }
}

BattleSetup currentBattleSetup() {
    BattleSetup s;
    s.fightKind = dungeonMgr::getDungeonType();
    int count = player::getFellowBattleListCount();
    for (int i = 1; i <= count; ++i) {
        auto hero = player::getBallteFellowByIndex(i);
        // An empty seat is kept as nullopt, so index i - 1 still stands for formation place i.
        s.left.push_back(hero ? std::optional<FighterDesc>(heroDescriptor(hero)) : std::nullopt);
    }
    switch (s.fightKind) {
        case g_Dungeon_Type_Normal:
        case g_Dungeon_Type_Special:
            if (auto row = dungeonMgr::getCurDungeonInfo())
                s.monsterWaves = parseMonsterWaves((*row)[DB_dungeon::col::monster_dungeon].toText());
            break;
        case g_Dungeon_Type_Arena: setEnemyTeam(s, arenaMgr::getEnemyMonsterIdTable()); break;
        case g_Dungeon_Type_Friend: setEnemyTeam(s, friendMgr::getEnemyMonsterIdTable()); break;
        case g_Dungeon_Type_Detention: {
            auto enemy = detentionHouseMgr::getEnemyMonsterIdTable();
            setEnemyTeam(s, EnemyTeam{enemy.robot, enemy.monsterIds, enemy.fellows});
            break;
        }
        // Any other kind leaves with the left side only: no waves, and remote not set here.
        default: break;
    }
    return s;
}

}  // namespace fightSetup
