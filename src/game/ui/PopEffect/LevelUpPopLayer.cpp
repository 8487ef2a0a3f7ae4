#include "game/ui/PopEffect/LevelUpPopLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/guideManager.h"

levelUpPopLayer::levelUpPopLayer() : PlaceholderLayer("levelUpPopLayer", {}) {
    registerScriptTouchHandler(
        [this](host::TouchPhase phase, host::Vec2) {
            if (phase == host::TouchPhase::Ended) close();
            return true;
        },
        LayerPriority::NOMAL_POPUI_PRIORITY, true);
    setTouchEnabled(true);
}

// The player's close only: a removal by the account switch must not start a tutorial step or an
// unlock pop-up on the scene being torn down.
void levelUpPopLayer::close() {
    if (closed_) return;
    closed_ = true;
    auto self = shared_from_this();
    removeFromParent();
    guideMgr::doLayerGuide(guideMgr::getCurGuideId());
    guideMgr::checkUnlock();
}
