/*
 * Shows the two channel login buttons and hands a tap's kind to the SDK, unless an account switch
 * is under way.
 */
#include "game/ui/Login/TxLogin.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/netManager.h"
#include "native/CAppSdkManager.h"

txLoginLayer::txLoginLayer() {
    setName("txLoginLayer");
    showLayout(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY);
    for (int kind : {kQQTag, kWeChatTag})
        onTap(
            kind, [this, kind] { btnCallback(kind); }, nullptr);
    swallowAllTouches(LayerPriority::NORMAL_UI_PRIORITY);
}

void txLoginLayer::setBtnTouchEnabled(bool enabled) {
    btnTouchEnabled_ = enabled;
    // The flag is stored even for a button the layout lacks; such a button is skipped.
    for (int kind : {kQQTag, kWeChatTag})
        if (auto b = group_->getWidgetByTag(kind)) b->setTouchEnabled(enabled);
}

void txLoginLayer::btnCallback(int kind) {
    if (netmgr::getIsSwitchAccount()) return;
    // Registered before the SDK starts, so the registration precedes its answer.
    netmgr::RegisterThirdPartyLogin();
    CAppSdkManager::getInstance().doSdkLogin(kind);
}
