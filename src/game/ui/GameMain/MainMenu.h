// mainmenuLayer: the main menu of the main scene (layer 206); the module's value is its one layer.
// Stand-in: plain buttons by tag for the screens it opens; the player plate, the DB_MainMenu lists and
// the notification dots come with the home screens.
#pragma once

#include "host/Node.h"

namespace mainmenuLayer {

// The one layer, built on first use.
host::LayerPtr get();
// The tutorial hook for steps shown on the main menu: the overlay over the button the step names.
void doGuide();
// Forgets the module (the account switch).
void release();

}  // namespace mainmenuLayer
