#include "game/ui/Login/DownLoadUI.h"

#include "game/ui/PlaceholderLayer.h"

namespace DownLoadUI {
namespace {
host::LayerPtr g_layer;
}  // namespace

host::LayerPtr get() {
    if (!g_layer) g_layer = std::make_shared<PlaceholderLayer>("DownLoadUI", EventArgs{});
    return g_layer;
}

void release() { g_layer.reset(); }

}  // namespace DownLoadUI
