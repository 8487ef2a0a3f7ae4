/*
 * Ties the three detention house screens to their layer ids and names; the preview is built from
 * two opening values, floor then room, the order in which tapRoom passes them.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/DetentionHouse/DetentionEnemy.h"
#include "game/ui/DetentionHouse/DetentionHouse.h"
#include "game/ui/DetentionHouse/DetentionRule.h"

void registerDetentionHouseScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<detentionHouseLayer>(g_common_ui_detention, "detentionHouseLayer");
    r.screen<detentionEnemyLayer>(g_common_ui_detention_enemy, "detentionEnemyLayer");  // floor, room
    r.screen<detentionRuleLayer>(g_common_ui_detention_rule, "detentionRuleLayer");
}
