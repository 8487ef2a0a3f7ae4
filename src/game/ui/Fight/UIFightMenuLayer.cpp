#include "game/ui/Fight/UIFightMenuLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"

UIFightMenu::UIFightMenu() : PlaceholderLayer("UIFightMenu", {}, false) {
    auto& director = host::Director::getInstance();
    host::Vec2 origin = director.getVisibleOrigin();
    host::Size size = director.getVisibleSize();
    addButton(kLeaveButtonTag, "离开", {origin.x + size.width - 100, origin.y + 50}, LayerPriority::FIGHT_PRIORITY,
              [this] {
                  auto self = shared_from_this();  // removeFightLayer takes this layer off the scene
                  smgr::removeFightLayer();
              });
}
