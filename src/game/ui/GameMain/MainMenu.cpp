#include "game/ui/GameMain/MainMenu.h"
namespace mainmenuLayer {
namespace { host::LayerPtr g_layer; }
host::LayerPtr get() { if (!g_layer) g_layer = host::Layer::create(); return g_layer; }
void doGuide() {}
void release() { g_layer.reset(); }
}  // namespace mainmenuLayer
