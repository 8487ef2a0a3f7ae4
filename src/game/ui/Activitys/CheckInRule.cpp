/*
 * Shows the check-in rules as a placeholder and keeps the top menu hidden between onEnter and
 * onExit.
 */
#include "game/ui/Activitys/CheckInRule.h"

#include "game/mgr/sceneManager.h"

checkInRuleLayer::checkInRuleLayer() : PlaceholderLayer("checkInRuleLayer", {}) {}

void checkInRuleLayer::onEnter() {
    PlaceholderLayer::onEnter();
    smgr::setTopMenuVisible(false);
}

void checkInRuleLayer::onExit() {
    smgr::setTopMenuVisible(true);
    PlaceholderLayer::onExit();
}
