/*
 * Registers the loading layer class with the screen registrar under its layer id.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Loading/LoadingLayer.h"

void registerLoadingScreens(smgr::registry::Registrar& r) {
    r.screen<loadingLayer>(g_common_ui_loading, "loadingLayer");  // hidden
}
