/*
 * Registers the home scene as a module: its builder calls initLayer before addRoleView, which
 * needs that root layer, and homeLayer::release is its teardown.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Home/HomeLayer.h"

void registerHomeScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    // The home scene's root layer, filled with its entrances.
    auto build = [] {
        homeLayer::initLayer();
        homeLayer::addRoleView();
        return host::NodePtr(homeLayer::getForeLayer());
    };
    r.module(g_main_ui_homeLayer, "homeLayer", build, homeLayer::release).placedByItsBuilder();
}
