#include "game/ui/WinOrLose/WinUI.h"

#include "game/base/player.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Buttons.h"

winLayer::winLayer() : PlaceholderLayer("winLayer", {}) {
    addButton(kit::leaveButton(kLeaveButtonTag, *this), LayerPriority::FIGHT_PRIORITY);
}

void winLayer::onEnter() {
    PlaceholderLayer::onEnter();
    if (entered_) return;
    entered_ = true;
    if (player::getLevelUpStart()) smgr::OpenLevelUpLayer();
}
