#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Loading/LoadingLayer.h"

void registerLoadingScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    // No constructor argument; a first extra argument that is true hides the built layer.
    Screen& loading = r.screen<loadingLayer>(g_common_ui_loading, "loadingLayer");
    loading.args = {ArgSpec{&typeid(bool)}};
    loading.required = 0;
    loading.configure = [](host::Node& layer, const EventArgs& args) {
        if (argAt<bool>(args, 0)) layer.setVisible(false);
    };
}
