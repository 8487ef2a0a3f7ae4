// homeLayer: the home scene of the main scene (layer 200).
// Stand-in: the home scene's entrances come with the home subsystem.
#pragma once

#include "host/Node.h"

namespace homeLayer {

// Creates the home scene's root layer and starts the main scene's music.
void initLayer();
// Fills the home scene.
void addRoleView();
// The root layer, or null before initLayer.
host::LayerPtr getForeLayer();
// The tutorial hook for steps shown on the home scene.
void doGuide();
// Forgets the module (the account switch); the next main scene builds it again.
void release();

}  // namespace homeLayer
