// The tutorial hook of the standing parts of the main scene: the guide overlay over one of the part's
// own widgets, the one the current step names by its widget tag.
#pragma once

#include <functional>

#include "host/Node.h"

namespace widgetGuide {

// Puts the overlay over the screen rectangle of root's widget tagged with the current step's
// widget_tag (resetting a standing overlay, else adding a new one); a tap inside it removes the overlay
// and then runs onTap with that tag. False, and nothing shown, when the step has no row or root has no
// such widget.
bool showOnWidget(const host::Node* root, std::function<void(int widgetTag)> onTap);

}  // namespace widgetGuide
