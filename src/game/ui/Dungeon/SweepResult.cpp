#include "game/ui/Dungeon/SweepResult.h"

#include "game/base/player.h"
#include "game/mgr/sceneManager.h"

sweepResultLayer::sweepResultLayer() : PlaceholderLayer("sweepResultLayer", {}) {}

void sweepResultLayer::onEnter() {
    PlaceholderLayer::onEnter();
    if (entered_) return;
    entered_ = true;
    if (player::getLevelUpStart()) smgr::OpenLevelUpLayer();
}
