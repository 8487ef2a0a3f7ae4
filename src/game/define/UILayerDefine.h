// Touch priorities of the screens: a lower number is offered each touch first.
#pragma once

namespace LayerPriority {
inline constexpr int WAIT_LAYER_PRIORITY = -256;      // waiting spinner, reconnect dialog
inline constexpr int LOAD_LAYER_PRIORITY = -128;      // loading screen
inline constexpr int NOMAL_POPUI_PRIORITY = -5;       // pop-ups and dialogs
inline constexpr int GUIDE_PRIORITY = -4;             // tutorial overlay
inline constexpr int NOMAL_FUNC_POPUI_PRIORITY = -3;  // gain-path, profile card, diamond exchange
inline constexpr int FIGHT_PRIORITY = 0;              // battle layers and the victory screen
inline constexpr int DIALOG_PRIORITY = 4;             // no screen uses it
inline constexpr int NORMAL_UI_PRIORITY = 5;          // stacked full screens and login screens
}  // namespace LayerPriority
