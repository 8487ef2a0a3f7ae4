#include "game/ui/Fight/UIFightMenuLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Screen.h"

UIFightMenu::UIFightMenu() : PlaceholderLayer("UIFightMenu", {}, false) {
    const auto [origin, size] = kit::visibleArea();
    addButton(kLeaveButtonTag, "离开", {origin.x + size.width - 100, origin.y + 50}, LayerPriority::FIGHT_PRIORITY,
              [this] {
                  auto self = shared_from_this();  // removeFightLayer takes this layer off the scene
                  smgr::removeFightLayer();
              });
}
