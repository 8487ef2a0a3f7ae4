// Pieces the login screens share: the press look of their buttons and their layouts centred on screen.
#pragma once

#include <string>

#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

namespace loginui {

inline constexpr float kPressedScale = 0.95f;

// Shrinks the button while pressed and restores it when the touch ends or is cancelled; true on a
// completed tap, which plays the click sound when asked.
bool pressed(host::ui::Widget* button, host::ui::TouchEventType type, bool clickSound = true);
// Loads the layout into the group, centred on the visible area, and returns its root.
host::ui::WidgetPtr addCentredLayout(host::ui::TouchGroup& group, const std::string& path);
// Shows or hides a widget and switches its taps with it.
void setShown(const host::ui::WidgetPtr& w, bool shown);

}  // namespace loginui
