// homeLayer: the home scene of the main scene (layer 200).
// Stand-in: a row of entrance buttons by tag with their notification dots, and the coffee cup that
// claims the hourly reward; the DB_MainSceneNPC figures and their animations come with the home screens.
#pragma once

#include "host/Node.h"

namespace homeLayer {

inline constexpr const char* kMainMusic = "Audio/Pavine.mp3";

// Creates the home scene's root layer and starts the main scene's music.
void initLayer();
// Fills the home scene with its entrances: 100 story chapters, 101 activity hub, 102 special modes,
// 103 summon, 105 leaderboards, 106 families (the last three behind their function unlocks).
void addRoleView();
// The root layer, or null before initLayer.
host::LayerPtr getForeLayer();
// The tutorial hook for steps shown on the home scene: the overlay over the entrance the step names.
void doGuide();
// Forgets the module (the account switch); the next main scene builds it again.
void release();

}  // namespace homeLayer
