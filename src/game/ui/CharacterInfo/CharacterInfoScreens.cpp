/*
 * Ties the screen ids of the profile card and its pop-ups to their classes, so that openers such
 * as the card's buttons need only an id and not the class.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/CharacterInfo/CDKeyLayer.h"
#include "game/ui/CharacterInfo/CharacterInfoLayer.h"
#include "game/ui/CharacterInfo/ResetHeadLayer.h"
#include "game/ui/CharacterInfo/ResetNameLayer.h"
#include "game/ui/CharacterInfo/SysSettingLayer.h"

void registerCharacterInfoScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<characterInfoLayer>(g_common_ui_characterInfo, "characterInfoLayer");
    r.screen<sysSettingLayer>(g_common_ui_sys_setting, "sysSettingLayer");
    r.screen<resetNameLayer>(g_common_ui_reset_name, "resetNameLayer");
    r.screen<CDKeyLayer>(g_common_ui_cd_key, "CDKeyLayer");
    // The argument given to openScreen becomes the picker's kind.
    r.screen<resetHeadLayer>(g_common_ui_reset_head, "resetHeadLayer");  // icon type
}
