#include "game/ui/Guide/DramaLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"

dramaLayer::dramaLayer(std::function<void()> onDone) : PlaceholderLayer("dramaLayer", {onDone}, false) {
    auto& director = host::Director::getInstance();
    host::Vec2 origin = director.getVisibleOrigin();
    host::Size size = director.getVisibleSize();
    addButton(kSkipButtonTag, "跳过", {origin.x + size.width - 100, origin.y + size.height - 50},
              LayerPriority::NOMAL_POPUI_PRIORITY, [] { smgr::enterMainScene(); });
}
