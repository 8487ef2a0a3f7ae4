#include "game/ui/GameMain/TopMenu.h"
namespace topMenu {
namespace { host::LayerPtr g_layer; bool g_show = true; }
host::LayerPtr get() { if (!g_layer) g_layer = host::Layer::create(); return g_layer; }
bool isLoaded() { return g_layer != nullptr; }
void SetTopMenuVisible(bool visible) { g_show = visible; }
bool getBtnShowState() { return g_show; }
void RefrashRoleData() {}
void doGuide() {}
void release() { g_layer.reset(); g_show = true; }
}  // namespace topMenu
