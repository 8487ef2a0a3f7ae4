/*
 * Builds the update prompt once, in the constructor, and then only reacts to its two buttons. The
 * layout comes first, because the size line, the advice line and the taps are looked up by tag in
 * what it loaded. A line whose tag is missing or is no Text is skipped.
 */
#include "game/ui/Login/UpdateConfirmLayer.h"

#include <cmath>
#include <cstdio>

#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/sceneManager.h"
#include "host/ui/Text.h"
#include "native/CNetDataManager.h"

std::string updateConfirmLayer::sizeText(double kilobytes) {
    char buf[64];
    // The limit itself stays in kilobytes: 1024 gives "1024kb", 1025 gives "1.00M".
    if (kilobytes <= 1024) {
        // A whole number prints without decimals; otherwise %g keeps up to six significant digits,
        // so 12.5 gives "12.5kb".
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
    showLayout(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY);
    group_->setSwallowTouches(true);
    if (auto t = std::dynamic_pointer_cast<host::ui::Text>(group_->getWidgetByTag(kSizeLineTag)))
        t->setString("有" + sizeText(netFileMgr::getDownloadFileSize()) + "的资源包需要更新，是否立即开始更新");
    if (auto t = std::dynamic_pointer_cast<host::ui::Text>(group_->getWidgetByTag(kAdviceLineTag)))
        t->setString("(建议在WIFI环境下进行更新)");
    onTap(
        kUpdateTag,
        [this] {
            smgr::openScreen(g_menu_ui_download);
            close();
        },
        nullptr);
    onTap(
        kQuitTag, [] { CNetDataManager::getInstance().CloseGame(); }, nullptr);
    swallowAllTouches(LayerPriority::NOMAL_POPUI_PRIORITY);
}
