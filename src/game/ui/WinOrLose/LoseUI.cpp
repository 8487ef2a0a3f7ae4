#include "game/ui/WinOrLose/LoseUI.h"

#include "game/define/UILayerDefine.h"
#include "game/ui/kit/Buttons.h"

loseLayer::loseLayer() : PlaceholderLayer("loseLayer", {}) {
    addButton(kit::leaveButton(kLeaveButtonTag, *this), LayerPriority::FIGHT_PRIORITY);
}
