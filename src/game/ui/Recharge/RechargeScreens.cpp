/*
 * Registers the recharge screen under its layer id; the page is its opening argument.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Recharge/Recharge.h"

void registerRechargeScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<rechargeLayer>(g_common_ui_recharge, "rechargeLayer");  // page
}
