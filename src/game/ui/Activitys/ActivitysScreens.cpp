/*
 * Ties the layer ids of the summon, check-in, activity and first recharge screens to their
 * classes. One function makes all the entries on the registrar it is given, each with the class as
 * template argument, the id and the class name as text.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Activitys/ActivityFriendInputCode.h"
#include "game/ui/Activitys/ActivityFriendInvitedList.h"
#include "game/ui/Activitys/ActivityFriendMyCode.h"
#include "game/ui/Activitys/ActivityLayer.h"
#include "game/ui/Activitys/CheckIn.h"
#include "game/ui/Activitys/CheckInRule.h"
#include "game/ui/Activitys/FirstRecharge.h"
#include "game/ui/Activitys/SummonResult.h"
#include "game/ui/Activitys/SummonSomething.h"

void registerActivitysScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<summonLayer>(g_common_ui_summon_something, "summonLayer");
    // Count, summon type, price, price type.
    r.screen<summonResultLayer>(g_common_ui_summon_result, "summonResultLayer");
    r.screen<checkInLayer>(g_common_ui_checkin, "checkInLayer");
    r.screen<checkInRuleLayer>(g_common_ui_checkin_rule, "checkInRuleLayer");
    // Besides summonResultLayer with its four ints, this is the one class here whose constructor
    // takes an argument.
    r.screen<activityLayer>(g_common_ui_activity, "activityLayer");  // activity id
    r.screen<firstRechargeLayer>(g_common_ui_firstRecharge, "firstRechargeLayer");
    r.screen<activityFriendInputCodeLayer>(g_common_ui_activity_friend_input_code, "activityFriendInputCodeLayer");
    r.screen<activityFriendMyCodeLayer>(g_common_ui_activity_friend_my_code, "activityFriendMyCodeLayer");
    r.screen<activityFriendInvitedListLayer>(g_common_ui_activity_friend_list, "activityFriendInvitedListLayer");
}
