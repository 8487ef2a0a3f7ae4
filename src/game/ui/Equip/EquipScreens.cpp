/*
 * Enters equipLayer in the screen registry under the id g_common_ui_equip and its name.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Equip/EquipLayer.h"

void registerEquipScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<equipLayer>(g_common_ui_equip, "equipLayer");
}
