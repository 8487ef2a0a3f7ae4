#include "game/ui/screens.h"

#include <string>

#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/UIPopBar.h"
#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"

// The overlays above everything: toast, waiting spinner, reconnect dialog.
void registerOverlayScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<UIPopBar>(g_common_ui_popbar, "UIPopBar").showsAlready = [](const host::NodePtr& showing,
                                                                         const EventArgs& args) {
        auto bar = std::dynamic_pointer_cast<UIPopBar>(showing);
        return bar && bar->checkSameText(argAt<std::string>(args, 0));
    };
    r.screen<UIWaitingLayer>(g_common_waiting, "UIWaitingLayer");
    // A reconnect dialog for a lost session takes the place of a retry dialog, so the player is never
    // left retrying a session that is gone.
    r.screen<UIReconnectLayer>(g_common_reconnect, "UIReconnectLayer").replaces = [](const host::NodePtr& showing,
                                                                                     const EventArgs& args) {
        auto dialog = std::dynamic_pointer_cast<UIReconnectLayer>(showing);
        int kind = argAt<int>(args, 0);
        return dialog && dialog->getType() == g_Reconnect_Normal && kind != g_Reconnect_Normal;
    };
}
