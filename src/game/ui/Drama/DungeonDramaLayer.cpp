#include "game/ui/Drama/DungeonDramaLayer.h"

#include "game/define/UILayerDefine.h"

dungeonDramaLayer::dungeonDramaLayer(int dialogueId, bool opening)
    : PlaceholderLayer("dungeonDramaLayer", {dialogueId, opening}), dialogueId_(dialogueId), opening_(opening) {
    registerScriptTouchHandler(
        [this](host::TouchPhase phase, host::Vec2) {
            if (phase == host::TouchPhase::Ended) {
                auto self = shared_from_this();
                removeFromParent();
            }
            return true;
        },
        LayerPriority::NOMAL_POPUI_PRIORITY, true);
    setTouchEnabled(true);
}
