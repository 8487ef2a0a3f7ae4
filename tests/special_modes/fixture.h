// Fixture of the mode hub and special dungeon screens' tests: the campaign screens' fixture with the
// special-dungeon information as the server gives it and the screens opened by their ids.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "campaign/fixture.h"
#include "game/define/dungeonDefine.h"
#include "game/mgr/mainLayerManager.h"

class ModesTest : public CampaignTest {
protected:
    // The 130006 reply: today's weekday and [chapter, wins today] rows.
    static void today(int weekDay, const nlohmann::json& wins = nlohmann::json::array()) {
        ASSERT_TRUE(dungeonMgr::processSpecialDungeonInfo(
            nlohmann::json{{"result", 0}, {"week_day", weekDay}, {"dungeon_list", wins}}.dump()));
    }
    template <class T, class Id>
    std::shared_ptr<T> open(Id id) {
        smgr::openScreen(id);
        step();
        return layer<T>(id);
    }
    static bool shown(const host::Node* n) { return n && n->isVisible(); }
};
