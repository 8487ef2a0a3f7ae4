// The logo screen, the first thing the client shows. Built once, on first use; it has no layer id.
// Every build but the desktop build asks for pending packages at once; once the logo has been shown,
// the answer opens the update prompt or goes on to the login scene (a newer game version stops at a
// dialog at once).
#pragma once

#include <functional>

#include "host/Node.h"

namespace LogoUI {

inline constexpr const char* kLogoImage = "Image/logo_01.jpg";

// The one logo layer (built on the first call).
host::LayerPtr get();
// Called once the logos have been shown, in place of going on to the login scene.
void setOnLogosDone(std::function<void()> fn);
bool logosDone();
// Forgets the layer (tests; a new first scene builds it again).
void release();

}  // namespace LogoUI
