#include "game/ui/screens.h"

#include "game/base/fellow.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Bag/BagLayer.h"
#include "game/ui/Bag/ItemGainPathLayer.h"
#include "game/ui/Bag/ItemInfoLayer.h"

void registerBagScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<bagLayer>(g_common_ui_bag, "bagLayer");
    r.screen<itemGainPathLayer>(g_common_ui_Item_Gain_Path, "itemGainPathLayer");  // item id
    r.screen<itemInfoLayer>(g_common_ui_itemInfo, "itemInfoLayer");                // info type, id, hero
}
