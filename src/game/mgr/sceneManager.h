// The scene manager: the current scene and the layers on it by layer id, the first scene, toasts and
// the handling of the server's failure codes.
#pragma once

#include <memory>
#include <string>

#include "game/mgr/eventManager.h"
#include "host/Node.h"

// Layer ids (tag and z-order of each layer on the current scene).
inline constexpr int g_main_ui_homeLayer = 200;
inline constexpr int g_common_ui_bag = 1000;  // first stacked screen
inline constexpr int g_common_ui_count = 1100;  // end of the stacked screens
inline constexpr int g_common_ui_topmenu = 3000;
inline constexpr int g_common_ui_dialog = 3999;
inline constexpr int g_common_ui_guide = 4000;
inline constexpr int g_common_ui_popbar = 5000;
inline constexpr int g_common_ui_loading = 5004;
inline constexpr int g_common_waiting = 5005;
inline constexpr int g_common_reconnect = 5006;

namespace smgr {

void init();
// Creates and runs the first scene with the logo screen, or adopts the scene already running.
void enterGame();
host::Scene* getCurScene();
std::shared_ptr<host::Scene> getCurScenePtr();

void OpenUILayer(int layerId, EventArgs args = {});
host::NodePtr getUILayerByLayerId(int layerId);
bool checkLayerExist(int layerId);
void removeLayerByTag(int layerId);
void removeWaitingLayer();
void OpenPopBar(const std::string& text);

// A reply's non-zero result code: its message, or the reconnect road (103), or a frozen queue with the
// reconnect dialog (104, 107, 110).
void processErrorMsg(int code);

// Forgets the current scene (tests).
void reset();

}  // namespace smgr
