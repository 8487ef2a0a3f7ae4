/*
 * Ties each dungeon layer id to the class built for it and to a screen name, through the registrar
 * passed in. The screens themselves are not created here.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Dungeon/DungeonSecondary.h"
#include "game/ui/Dungeon/DungeonUI.h"
#include "game/ui/Dungeon/SDungeonDifficulty.h"
#include "game/ui/Dungeon/SDungeonSelect.h"
#include "game/ui/Dungeon/SpecialDungeonEntry.h"
#include "game/ui/Dungeon/SweepResult.h"
#include "game/ui/Dungeon/TeamConfig.h"

void registerDungeonScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<dungeonLayer>(g_common_ui_dungeon, "dungeonLayer");
    // The stage index within the chapter.
    r.screen<dungeonSecondaryLayer>(g_common_ui_dungeon_secondray, "dungeonSecondaryLayer");
    // These three classes are spelled SDungen while their headers say SDungeon. The name string
    // follows the class, so search for that spelling.
    r.screen<SDungenEntryLayer>(g_common_ui_sdungeon_entry, "SDungenEntryLayer");
    r.screen<SDungenSelectLayer>(g_common_ui_sdungeon_select, "SDungenSelectLayer");
    r.screen<SDungenDifficultyLayer>(g_common_ui_sdungeon_difficulty, "SDungenDifficultyLayer");
    r.screen<sweepResultLayer>(g_common_ui_dungeon_sweepresult, "sweepResultLayer");
    r.screen<teamConfigLayer>(g_common_ui_team_config, "teamConfigLayer");
}
