#include "game/ui/Fight/UIFightLayer.h"

#include "game/fight/fightManager.h"

UIFight::UIFight(int backgroundId)
    : PlaceholderLayer("UIFight", {backgroundId}), backgroundId_(backgroundId), battle_(fightMgr::battlesBuilt()) {}

void UIFight::onExit() {
    // Only its own battle: a battlefield left over from a battle started twice must not drop the
    // newer one.
    if (fightMgr::isBattleHeld() && fightMgr::battlesBuilt() == battle_) fightMgr::ReleaseFightInfo();
    PlaceholderLayer::onExit();
}
