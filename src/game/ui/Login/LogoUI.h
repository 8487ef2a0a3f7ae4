// The logo screen, the first thing the client shows. Built once, on first use; it has no layer id.
// Stand-in: it shows the logo; the update check and the road to the login scene come later.
#pragma once

#include <functional>

#include "host/Node.h"

namespace LogoUI {

inline constexpr const char* kLogoImage = "Image/logo_01.jpg";

// The one logo layer (built on the first call).
host::LayerPtr get();
// Called once the logos have been shown; the road after the logos hangs here.
void setOnLogosDone(std::function<void()> fn);
bool logosDone();
// Forgets the layer (tests; a new first scene builds it again).
void release();

}  // namespace LogoUI
