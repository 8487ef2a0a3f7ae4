/*
 * Registers the login screens with the screen registrar, so that each can be built from its layer
 * id. Screens that are classes go in by type, while LogoUI and DownLoadUI go in as functions
 * returning their one layer. It also installs the handler that passes a QQ or WeChat login result
 * to whichever of the two login layers is open.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Login/AccountUI.h"
#include "game/ui/Login/DownLoadUI.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/Login/PostUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "game/ui/Login/TxLogin.h"
#include "game/ui/Login/UpdateConfirmLayer.h"

void registerLoginScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    // The logo screen stands without an id; 100 names it for its builder.
    r.module(g_menu_ui_logo, "LogoUI", [] { return LogoUI::get(); }).placedByItsBuilder();
    r.screen<ServerListLayer>(g_menu_ui_Server_List, "ServerListLayer");
    r.module(g_menu_ui_download, "DownLoadUI", [] { return DownLoadUI::get(); });
    r.screen<updateConfirmLayer>(g_menu_ui_update, "updateConfirmLayer");
    r.screen<postLayer>(g_common_ui_post, "postLayer");
    r.screen<txLoginLayer>(g_menu_ui_TxCount, "txLoginLayer");
    r.screen<accountLayer>(g_menu_ui_count, "accountLayer");
    // The QQ and WeChat login's result: the login screens of the current scene answer it.
    r.txLoginResult([](bool success) {
        // The cast gives null when the layer is not open, and the step is skipped. A failure
        // enables the buttons again so the player can retry.
        if (auto tx = std::dynamic_pointer_cast<txLoginLayer>(smgr::getUILayerByLayerId(g_menu_ui_TxCount))) {
            if (success)
                smgr::removeLayerByTag(g_menu_ui_TxCount);
            else
                tx->setBtnTouchEnabled(true);
        }
        if (success) {
            if (auto list =
                    std::dynamic_pointer_cast<ServerListLayer>(smgr::getUILayerByLayerId(g_menu_ui_Server_List)))
                list->setViewVisible(true);
        }
    });
}
