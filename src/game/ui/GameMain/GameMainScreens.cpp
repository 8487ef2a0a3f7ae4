/*
 * Registers the main menu and the top bar with the scene registry, each with its name, builder and
 * release function, and hands over the functions through which the top bar is driven.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"

void registerGameMainScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.module(
         g_main_ui_menu, "mainmenuLayer", [] { return mainmenuLayer::get(); }, mainmenuLayer::release)
        .placedByItsBuilder();
    r.module(
        g_common_ui_topmenu, "topMenu", [] { return topMenu::get(); }, topMenu::release);
    r.topBar({topMenu::isLoaded, topMenu::SetTopMenuVisible, topMenu::RefrashRoleData, topMenu::doGuide});
}
