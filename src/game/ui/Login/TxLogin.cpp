#include "game/ui/Login/TxLogin.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/netManager.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "native/CAppSdkManager.h"

txLoginLayer::txLoginLayer() {
    setName("txLoginLayer");
    group_ = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    addChild(group_);
    kit::readableCaptions(kit::addCentredLayout(*group_, kLayoutFile));
    for (int kind : {kQQTag, kWeChatTag})
        if (auto b = group_->getWidgetByTag(kind))
            b->addTouchEventListener([this, kind](host::ui::Widget* w, host::ui::TouchEventType type) {
                if (kit::pressed(w, type, nullptr)) btnCallback(kind);
            });
    swallowAllTouches(LayerPriority::NORMAL_UI_PRIORITY);
}

void txLoginLayer::setBtnTouchEnabled(bool enabled) {
    btnTouchEnabled_ = enabled;
    for (int kind : {kQQTag, kWeChatTag})
        if (auto b = group_->getWidgetByTag(kind)) b->setTouchEnabled(enabled);
}

void txLoginLayer::btnCallback(int kind) {
    if (netmgr::getIsSwitchAccount()) return;
    netmgr::RegisterThirdPartyLogin();
    CAppSdkManager::getInstance().doSdkLogin(kind);
}
