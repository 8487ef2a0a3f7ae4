// mainmenuLayer: the main menu of the main scene (layer 206); the module's value is its one layer.
// Stand-in: the menu's buttons come with the home subsystem.
#pragma once

#include "host/Node.h"

namespace mainmenuLayer {

// The one layer, built on first use.
host::LayerPtr get();
void doGuide();
// Forgets the module (the account switch).
void release();

}  // namespace mainmenuLayer
