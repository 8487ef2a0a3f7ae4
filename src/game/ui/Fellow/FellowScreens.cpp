/*
 * Ties the hero screen and the hero atlas to their layer ids in the screen registry, each with its
 * name.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Fellow/FellowAtlasLayer.h"
#include "game/ui/Fellow/FellowLayer.h"

void registerFellowScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<fellowLayer>(g_common_ui_fellow, "fellowLayer");  // hero position, tab
    r.screen<fellowAtlasLayer>(g_common_ui_fellowAtlas, "fellowAtlasLayer");
}
