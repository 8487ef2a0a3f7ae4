// The application object: initialises the managers in order, installs the per-frame tick once for the
// life of the process and enters the first scene.
//
// Every manager keeps its state in one struct private to its file; `reload` throws it away and makes it
// afresh, `init` then prepares it. The account switch restarts its managers that way, under the same
// tick.
#pragma once

#include <functional>

namespace gmgr {

// Initialises the nineteen managers, installs the tick and enters the first scene.
void init();
// Installs the tick unless one is installed.
void startScheduler();
void stopScheduler();
bool isTickInstalled();
// Ends the main loop and logs out of the channel SDK.
void exit();
// Stops the tick.
void release();

// The tick: the seven updates in order, with the frame's unscaled elapsed seconds.
void tick(float dt);
// Called with each update's name after it ran (diagnostics and tests); empty to stop.
void setTickProbe(std::function<void(const char* step)> probe);

// The account switch's fresh start: the managers it forgets are made afresh and initialised in its
// order (the event bus first, with an empty, running queue).
void restartAccountManagers();

}  // namespace gmgr
