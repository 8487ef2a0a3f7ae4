/*
 * Registers the guide's dramaLayer screen class with the registrar under the layer id
 * g_common_ui_drama.
 */
#include "game/ui/screens.h"

#include <functional>

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Guide/DramaLayer.h"

void registerGuideScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    // The completion callback (always none).
    r.screen<dramaLayer>(g_common_ui_drama, "dramaLayer");
}
