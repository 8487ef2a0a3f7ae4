// homeLayer: the home scene of the main scene (layer 200), the picture behind the main menu and the
// top bar. Its background (from its layout) carries the entrances of DB_MainSceneNPC: animated figures
// (activity hub, special dungeons, summons) and pictures (story chapters, leaderboards, family), each
// with its title plate and its red dot, and the coffee cup that claims the hourly reward. The figures
// play their idle animation in turn on a random beat. The rules live in HomeView.
#pragma once

#include "host/Node.h"

namespace homeLayer {

inline constexpr const char* kMainMusic = "Audio/Pavine.mp3";
inline constexpr const char* kLayoutFile = "Image/Game/Home/HomeUI.ExportJson";
inline constexpr const char* kSmokeFile = "Image/Game/Home/coffee_smoke.plist";

// Creates the home scene's root layer and starts the main scene's music.
void initLayer();
// Builds the entrances, the cup and the idle timer on the root layer.
void addRoleView();
// The root layer, or null before initLayer.
host::LayerPtr getForeLayer();
// The cup takes touches, shows its coffee and smokes when available; otherwise none of these.
void resetCoffeeWidget(bool available);
// A dot signal of the NPC kind, as the listener receives it.
void setNotifyCallback(int tag, int count);
// The tutorial hook for steps shown on the home scene.
void doGuide();
void guideCallback();
// Forgets the module (the account switch); the next main scene builds it again.
void release();

}  // namespace homeLayer
