#include "game/ui/WinOrLose/LoseUI.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"

loseLayer::loseLayer() : PlaceholderLayer("loseLayer", {}) {
    auto& director = host::Director::getInstance();
    host::Vec2 origin = director.getVisibleOrigin();
    host::Size size = director.getVisibleSize();
    addButton(kLeaveButtonTag, "确定", {origin.x + size.width / 2, origin.y + size.height / 4},
              LayerPriority::FIGHT_PRIORITY, [this] {
                  auto self = shared_from_this();  // removeFightLayer takes this layer off the scene
                  smgr::removeFightLayer();
              });
}
