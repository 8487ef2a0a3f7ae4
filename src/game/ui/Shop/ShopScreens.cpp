/*
 * Registers the shop, exchange, goods and shortage screens under their layer ids. The exchange
 * alone carries a precondition, which reads the item id from the opening arguments and returns
 * false, after a pop-up, when that item's exchange is locked.
 */
#include "game/ui/screens.h"

#include <functional>

#include "game/data/ConfigTableRow.h"
#include "game/define/GlobalDefine.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Shop/ConsumeGuide.h"
#include "game/ui/Shop/JewelExchange.h"
#include "game/ui/Shop/ShopGoods.h"
#include "game/ui/Shop/ShopUI.h"

void registerShopScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<shopLayer>(g_common_ui_shop, "shopLayer");
    // The diamond exchange for coins or strength opens only once its function is unlocked.
    r.screen<jewelExchangeLayer>(g_common_ui_exchange, "jewelExchangeLayer").precondition = [](const EventArgs& args) {
        int itemId = argAt<int>(args, 0);
        // The item id is tested first, so the coin unlock is not checked when the exchange is
        // opened for strength.
        if (itemId == g_Virtual_Item_Coin && !guideMgr::checkIsUnlock(g_Func_JewelExchangeMoney_Id, true)) {
            smgr::OpenPopBar("钞票不足");
            return false;
        }
        if (itemId == g_Virtual_Item_Strength && !guideMgr::checkIsUnlock(g_Func_JewelExchangeStrength_Id, true)) {
            smgr::OpenPopBar("体力不足");
            return false;
        }
        // An id that is neither coins nor strength passes with no unlock check.
        return true;
    };
    // The shop row and the purchase callback.
    r.screen<shopGoodsLayer>(g_common_ui_shop_goods, "shopGoodsLayer");
    r.screen<ConsumeGuideLayer>(g_common_ui_consume_guide, "ConsumeGuideLayer");  // reason
}
