#include "game/ui/Login/UpdateConfirmLayer.h"

#include <cmath>
#include <cstdio>

#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/ui/Text.h"
#include "native/CNetDataManager.h"

std::string updateConfirmLayer::sizeText(double kilobytes) {
    char buf[64];
    if (kilobytes <= 1024) {
        if (kilobytes == std::floor(kilobytes))
            std::snprintf(buf, sizeof buf, "%.0fkb", kilobytes);
        else
            std::snprintf(buf, sizeof buf, "%gkb", kilobytes);
    } else {
        std::snprintf(buf, sizeof buf, "%.2fM", kilobytes / 1024);
    }
    return buf;
}

updateConfirmLayer::updateConfirmLayer() {
    setName("updateConfirmLayer");
    group_ = host::ui::TouchGroup::create(LayerPriority::NOMAL_POPUI_PRIORITY);
    group_->setSwallowTouches(true);
    addChild(group_);
    kit::readableCaptions(kit::addCentredLayout(*group_, kLayoutFile));
    if (auto t = std::dynamic_pointer_cast<host::ui::Text>(group_->getWidgetByTag(kSizeLineTag)))
        t->setString("有" + sizeText(netFileMgr::getDownloadFileSize()) + "的资源包需要更新，是否立即开始更新");
    if (auto t = std::dynamic_pointer_cast<host::ui::Text>(group_->getWidgetByTag(kAdviceLineTag)))
        t->setString("(建议在WIFI环境下进行更新)");
    if (auto b = group_->getWidgetByTag(kUpdateTag))
        b->addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType type) {
            if (!kit::pressed(w, type, nullptr)) return;
            auto keep = shared_from_this();
            smgr::openScreen(g_menu_ui_download);
            removeFromParent();
        });
    if (auto b = group_->getWidgetByTag(kQuitTag))
        b->addTouchEventListener([](host::ui::Widget* w, host::ui::TouchEventType type) {
            if (kit::pressed(w, type, nullptr)) CNetDataManager::getInstance().CloseGame();
        });
    swallowAllTouches(LayerPriority::NOMAL_POPUI_PRIORITY);
}
