#include "game/ui/Guide/DramaLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Screen.h"

dramaLayer::dramaLayer(std::function<void()> onDone) : PlaceholderLayer("dramaLayer", {onDone}, false) {
    const auto [origin, size] = kit::visibleArea();
    addButton(kSkipButtonTag, "跳过", {origin.x + size.width - 100, origin.y + size.height - 50},
              LayerPriority::NOMAL_POPUI_PRIORITY, [] { smgr::enterMainScene(); });
}
