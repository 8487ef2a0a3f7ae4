#include "game/ui/screens.h"

#include <any>
#include <functional>
#include <string>

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Dialog/ConfirmItemDialog.h"

void registerDialogScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    // The reward list and the confirm callback.
    r.screen<confirmItemDialog>(g_common_ui_confirm_item_dialog, "confirmItemDialog");
    // Title, text, confirm callback, single-button flag.
    r.screen<commonDialog>(g_common_ui_dialog, "commonDialog");
}
