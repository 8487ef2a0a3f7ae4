/*
 * Binds the six family layer ids to their screen classes, so that the family screens are opened by
 * id and not by including each other's headers. Arguments given to smgr::openScreen after the id
 * must match the constructor, as the member pop-up's view kind and index do.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Family/FamilyContributeLayer.h"
#include "game/ui/Family/FamilyListLayer.h"
#include "game/ui/Family/FamilyManageLayer.h"
#include "game/ui/Family/FamilyMemberInfoLayer.h"
#include "game/ui/Family/FamilyRewardLayer.h"
#include "game/ui/Family/MyFamilyLayer.h"

void registerFamilyScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<familyListLayer>(g_common_ui_familyList, "familyListLayer");
    r.screen<myFamilyLayer>(g_common_ui_myFamily, "myFamilyLayer");
    r.screen<familyManageLayer>(g_common_ui_family_manage, "familyManageLayer");
    r.screen<familyContributeLayer>(g_common_ui_family_contribute, "familyContributeLayer");
    r.screen<familyRewardLayer>(g_common_ui_family_reward, "familyRewardLayer");
    // View kind, member index.
    r.screen<familyMemberInfoLayer>(g_common_ui_family_member, "familyMemberInfoLayer");
}
