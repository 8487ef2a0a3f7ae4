// The parts of a pop-up panel: the dimmed background with the swallowing touch group above it, the
// panel's layout centred on the visible area, and the tap outside the panel that closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/Node.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

namespace kit {

inline constexpr std::uint8_t kDimOpacity = 194;

// A black layer of the given alpha over the visible area, added to the layer at z; returned.
host::NodePtr addDim(host::Node& layer, std::uint8_t opacity = kDimOpacity, int z = 0);
// A black layer of the given alpha over the visible area and a swallowing touch group at the priority
// above it, both added to the layer; the group is returned.
host::ui::TouchGroupPtr addDimmedGroup(host::Node& layer, int priority, std::uint8_t opacity = kDimOpacity);
// Places a layout's root so that its middle stands at the visible area's centre, moved by offset.
void placeCentred(host::ui::Widget& root, host::Vec2 offset = {});
// Loads the layout into the group, centred on the visible area, and returns its root.
host::ui::WidgetPtr addCentredLayout(host::ui::TouchGroup& group, const std::string& path);
// A tap that starts and ends outside the panel runs onClose; the layer takes every touch at the
// priority, so nothing below reacts while it shows.
void closeOnTapOutside(host::Layer& layer, const host::ui::WidgetPtr& panel, int priority,
                       std::function<void()> onClose);
// Shows or hides a widget and switches its taps with it.
void setShown(const host::ui::WidgetPtr& w, bool shown);

}  // namespace kit
