// The battle set-up the battle benchmarks share: a hero's descriptor from its career row, at star 2
// and evolution 6 with its skills at level 30, and the three-wave story stage they fight.
#pragma once

#include <cstdint>
#include <string>

#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/fight/fightSetup.h"

namespace benchbattle {

// The hero of that career with hp hit points (the other attributes fixed, its speed by career).
inline FighterDesc hero(int career, std::int64_t hp) {
    auto row = DB_career::getDataById(career);
    FighterDesc d;
    d.careerId = career;
    d.careerType = int((*row)[DB_career::col::careertype].integer());
    d.starLevel = 2;
    d.evoLevel = 6;
    d.attrs = {hp, 7000, 3500, 20 + career % 7, 70, 60, 80};
    auto ids = tool::split((*row)[DB_career::col::skill_positon].toText(), "|");
    for (std::size_t i = 0; i < ids.size(); ++i) d.skills.push_back({int(i) + 1, std::stoll(ids[i]), 30});
    d.resouseData = DB_career_resouse::getDataById((*row)[DB_career::col::resouse_id]);
    return d;
}

// Heroes 101 to 106 against stage 701: three waves of four monsters.
inline BattleSetup storyStage(std::int64_t hp) {
    BattleSetup s;
    s.fightKind = 1;
    for (int career : {101, 102, 103, 104, 105, 106}) s.left.push_back(hero(career, hp));
    auto rows = DB_dungeon::getArrDataByField(DB_dungeon::col::smallraid_id, 701);
    s.monsterWaves = fightSetup::parseMonsterWaves((*rows.at(0))[DB_dungeon::col::monster_dungeon].toText());
    return s;
}

}  // namespace benchbattle
