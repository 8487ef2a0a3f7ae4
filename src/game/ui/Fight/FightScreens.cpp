#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Fight/UIFightLayer.h"
#include "game/ui/Fight/UIFightMenuLayer.h"

void registerFightScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<UIFight>(g_fight_bg_layer, "UIFight").placedByItsBuilder();  // background id
    r.screen<UIFightMenu>(g_fight_menu_layer, "UIFightMenu").placedByItsBuilder();
}
