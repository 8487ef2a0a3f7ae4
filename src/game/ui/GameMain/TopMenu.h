// topMenu: the top bar (layer 3000): three currency plates (banknotes, diamonds, strength) with their
// "+" buttons, and the back and close buttons that drive the back stack; the module's value is its one
// layer. Loading the module (the first get() after a login) builds the layer and starts the main
// scene's request chain: strength resume (which sets the server clock), tasks, notification tips, the
// marquee schedule and the activity time table, each sent from the reply of the one before; the chain
// runs at most once per load.
//
// A failed step does not strand the chain: only a step whose request the frame sends again after a
// reconnect (result 103) waits for that reply; any other failure goes on to the next step, and the
// last step takes the waiting spinner away.
#pragma once

#include <cstdint>
#include <string>

#include "host/Node.h"

namespace topMenu {

inline constexpr const char* kLayoutFile = "Image/Game/Menu/TopMenu.ExportJson";
inline constexpr int kBackButtonTag = 800;
inline constexpr int kCloseButtonTag = 801;
inline constexpr int kPlateIconTag = 301;
inline constexpr int kPlateLabelTag = 300;

// The one layer, built (and the chain started) on first use.
host::LayerPtr get();
// Whether the layer has been built since start or the last release.
bool isLoaded();
// Shows and enables, or hides and disables, the back and close buttons; remembered.
void SetTopMenuVisible(bool visible);
bool getBtnShowState();
// Shows the plates at their home positions, or hides them parked off-screen; remembered.
void SetRoleDataVisible(bool visible);
bool getRoleDataShow();
// Rewrites the three amounts from the player model.
void RefrashRoleData();
void doGuide();
// Forgets the module (the account switch).
void release();

// An amount as a plate shows it: its decimal text up to 6 characters, else whole ten-thousands and "w".
std::string shortAmount(std::int64_t amount);
// The chain's progress: 0 not started, 1 to 5 the step whose reply is awaited, 6 done (tests).
int chainStep();

}  // namespace topMenu
