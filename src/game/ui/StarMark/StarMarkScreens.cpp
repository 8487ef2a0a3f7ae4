/*
 * Registers starMarkLayer as the screen behind the id g_common_ui_starMark with the given
 * registrar.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/StarMark/StarMarkLayer.h"

void registerStarMarkScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<starMarkLayer>(g_common_ui_starMark, "starMarkLayer");
}
