/*
 * Registers the leaderboard screen under its layer id with the registrar passed in.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Rank/RankLayer.h"

void registerRankScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<rankLayer>(g_common_ui_rank, "rankLayer");
}
