// The formation and heroes come from the player model's stand-in until the heroes subsystem lands:
// it knows each hero's career only, so a hero fights with its career's faction, look and skills at
// level 1 and attributes of 0.
#include "game/fight/fightSetup.h"

#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/common/tool.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/dungeonManager.h"

namespace fightSetup {

std::vector<std::vector<std::int64_t>> parseMonsterWaves(const std::string& cell) {
    std::vector<std::vector<std::int64_t>> waves;
    if (cell.empty()) return waves;
    for (const auto& wave : tool::split(cell, "*")) {
        std::vector<std::int64_t> ids;
        for (const auto& slot : tool::split(wave, "|")) {
            auto v = tables::Cell(slot).toNumber();
            ids.push_back(v && *v > 0 && *v < 9e18 ? std::int64_t(*v) : 0);
        }
        waves.push_back(std::move(ids));
    }
    return waves;
}

FighterDesc heroDescriptor(const fellow& hero) {
    FighterDesc d;
    d.careerId = hero.getCareerId();
    auto career = DB_career::getDataById(d.careerId);
    if (!career) return d;
    d.careerType = int((*career)["careertype"].integer());
    d.resouseData = DB_career_resouse::getDataById((*career)["resouse_id"]);
    auto ids = tool::split((*career)["skill_positon"].toText(), "|");
    for (std::size_t i = 0; i < ids.size() && i < 3; ++i)
        if (auto id = tables::Cell(ids[i]).toNumber()) d.skills.push_back({int(i + 1), std::int64_t(*id), 1});
    return d;
}

BattleSetup currentBattleSetup() {
    BattleSetup s;
    s.fightKind = dungeonMgr::getDungeonType();
    int count = player::getBattleListCountByType(g_Formation_Type_Normal);
    for (int i = 1; i <= count; ++i) {
        auto hero = player::getNormalFellowByIndex(i);
        s.left.push_back(hero ? std::optional<FighterDesc>(heroDescriptor(*hero)) : std::nullopt);
    }
    if (s.fightKind == g_Dungeon_Type_Normal || s.fightKind == g_Dungeon_Type_Special) {
        if (auto row = dungeonMgr::getCurDungeonInfo()) s.monsterWaves = parseMonsterWaves((*row)["monster_dungeon"].toText());
    }
    return s;
}

}  // namespace fightSetup
