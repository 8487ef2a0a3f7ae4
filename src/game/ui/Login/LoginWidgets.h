// Pieces the login screens share: the press look of their buttons and their layouts centred on screen.
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

namespace loginui {

inline constexpr float kPressedScale = 0.95f;
inline constexpr std::uint8_t kDimOpacity = 194;

// Shrinks the button while pressed and restores it when the touch ends or is cancelled; true on a
// completed tap, which plays the click sound when asked.
bool pressed(host::ui::Widget* button, host::ui::TouchEventType type, bool clickSound = true);
// Loads the layout into the group, centred on the visible area, and returns its root.
host::ui::WidgetPtr addCentredLayout(host::ui::TouchGroup& group, const std::string& path);
// A black layer of alpha 194 over the screen and a swallowing touch group at the priority above it,
// added to the layer; the group is returned.
host::ui::TouchGroupPtr addDimmedGroup(host::Node& layer, int priority);
// Shows or hides a widget and switches its taps with it.
void setShown(const host::ui::WidgetPtr& w, bool shown);

}  // namespace loginui
