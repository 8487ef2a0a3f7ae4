/*
 * Registers taskLayer as the screen behind the id g_common_ui_task with the given registrar.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Task/TaskLayer.h"

void registerTaskScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<taskLayer>(g_common_ui_task, "taskLayer");
}
