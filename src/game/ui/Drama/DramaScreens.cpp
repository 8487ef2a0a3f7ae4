/*
 * Ties the two story-dialogue layer ids to their screen classes in the registrar it is given; no
 * screen is built here.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Drama/DungeonDramaLayer.h"
#include "game/ui/Drama/StartDramaLayer.h"

void registerDramaScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<startDramaLayer>(g_common_ui_startDrama, "startDramaLayer");
    r.screen<dungeonDramaLayer>(g_common_ui_dungeonDrama, "dungeonDramaLayer");  // dialogue id, opening
}
