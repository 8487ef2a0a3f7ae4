#include "game/ui/Home/HomeLayer.h"
namespace homeLayer {
namespace { host::LayerPtr g_layer; }
void initLayer() { g_layer = host::Layer::create(); }
void addRoleView() {}
host::LayerPtr getForeLayer() { return g_layer; }
void doGuide() {}
void release() { g_layer.reset(); }
}  // namespace homeLayer
