// The touch rule of the campaign's stacked screens: they take every touch at the stacked screens'
// priority, so nothing below them reacts, except a touch that begins on the top bar's back or close
// button, which stands above them and must stay reachable.
#pragma once

#include "host/Geometry.h"
#include "host/Node.h"

namespace stackedTouch {

// Whether the point lies on a shown back or close button of the top bar.
bool onTopBarButton(host::Vec2 worldPoint);
// Takes and swallows every touch at the priority but those on the top bar's buttons.
void swallowBelowTopBar(host::Layer& layer, int priority);

}  // namespace stackedTouch
