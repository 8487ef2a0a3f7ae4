/*
 * Registers the friends screen and the friend detail pop-up with the given registrar, each under
 * its layer id and name.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Friend/UIFriend.h"
#include "game/ui/Friend/UIFriendTips.h"

void registerFriendScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<friendLayer>(g_common_ui_friend, "friendLayer");
    r.screen<friendTips>(g_common_ui_friend_detail, "friendTips");  // friend id
}
