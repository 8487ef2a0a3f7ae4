// topMenu: the top bar (layer 3000) with the currency plates and the back and close buttons that
// drive the back stack; the module's value is its one layer.
#pragma once

#include "host/Node.h"

namespace topMenu {

inline constexpr int kBackButtonTag = 800;
inline constexpr int kCloseButtonTag = 801;

// The one layer, built on first use.
host::LayerPtr get();
// Whether the layer has been built since start or the last release.
bool isLoaded();
// Shows and enables, or hides and disables, the back and close buttons; remembered.
void SetTopMenuVisible(bool visible);
bool getBtnShowState();
// Rewrites the currency plates from the player model.
void RefrashRoleData();
void doGuide();
// Forgets the module (the account switch).
void release();

}  // namespace topMenu
