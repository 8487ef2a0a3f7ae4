#include "game/ui/Drama/StartDramaLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Screen.h"
#include "host/LayerColor.h"

startDramaLayer::startDramaLayer() : PlaceholderLayer("startDramaLayer", {}, false) {
    const auto [origin, size] = kit::visibleArea();
    auto black = host::LayerColor::create({0, 0, 0, 255}, size.width, size.height);
    black->setPosition(origin);
    addChild(black, -10);
    addButton(kSkipButtonTag, "跳过", {origin.x + size.width - 100, origin.y + size.height - 50},
              LayerPriority::NOMAL_POPUI_PRIORITY, [] { smgr::enterMainScene(); });
    // The schedule waits while the layer is off stage and goes with it when it is removed.
    scheduleOnce([this](float) { timelineEnded(); }, kTimelineSeconds, "timeline");
}

void startDramaLayer::timelineEnded() {
    // The cut-scene has played: it leaves the screen to the opening battle.
    auto self = shared_from_this();
    removeFromParent();
    smgr::initDramaFight();
}
