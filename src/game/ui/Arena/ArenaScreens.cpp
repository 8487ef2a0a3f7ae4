/*
 * Ties the arena's layer ids to the main screen and its four pop-ups. The player card is the one
 * entry here opened with an argument, which has to be a RankRowRecord held in a std::any.
 */
#include "game/ui/screens.h"

#include <any>

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Arena/ArenaPopups.h"
#include "game/ui/Arena/ArenaUI.h"

void registerArenaScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<arenaLayer>(g_common_ui_arena, "arenaLayer");
    r.screen<arenaRuleLayer>(g_common_ui_arena_rule, "arenaRuleLayer");
    r.screen<arenaRankLayer>(g_common_ui_arena_rank, "arenaRankLayer");
    r.screen<arenaFightHistoryLayer>(g_common_ui_arena_history, "arenaFightHistoryLayer");
    r.screen<arenaPlayerTips>(g_common_ui_arena_playerinfo_rank, "arenaPlayerTips");  // the ranking row
}
