/*
 * Registers the chat screen with the scene registry under its layer id and name.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Chat/ChatUI.h"

void registerChatScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<chatLayer>(g_common_ui_chat, "chatLayer");
}
