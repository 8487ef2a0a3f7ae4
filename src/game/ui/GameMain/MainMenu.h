// mainmenuLayer: the main menu of the main scene (layer 206); the module's value is its one layer,
// built in full on first use. The head group (avatar and level, VIP level, name), the top function
// row, the task and shop buttons and the fold-out row behind its toggle come from DB_MainMenu and
// stand by its placement rules; the corner base and the chat button come from the layout. Each
// button opens its screen through the registry, some behind their function unlocks; the menu draws the
// dots signalled for its buttons and serves the tutorial steps shown on it. The rules live in
// MainMenuView.
#pragma once

#include "host/Node.h"

namespace mainmenuLayer {

inline constexpr const char* kLayoutFile = "Image/Game/Menu/MainMenu.ExportJson";
inline constexpr const char* kArrowImage = "Image/Game/Menu/ui_zcj_yx_jt.png";
inline constexpr const char* kMarkerImage = "Image/Game/Menu/ui_zcj_yx_ld.png";

// The one layer, built on first use.
host::LayerPtr get();
// Whether the fold-out row is out.
bool isUnfolded();
// The tutorial hook for steps shown on the main menu.
void doGuide();
// Forgets the module (the account switch).
void release();

}  // namespace mainmenuLayer
