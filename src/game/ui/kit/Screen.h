// The visible part of the design area, which every screen places its full-screen parts in.
#pragma once

#include "host/Geometry.h"

namespace kit {

struct VisibleArea {
    host::Vec2 origin;
    host::Size size;

    // The point at the given fractions of the width and height (0.5, 0.5 is the centre).
    host::Vec2 at(float fx, float fy) const { return {origin.x + size.width * fx, origin.y + size.height * fy}; }
    host::Vec2 centre() const { return at(0.5f, 0.5f); }
    host::Rect rect() const { return {origin, size}; }
};

VisibleArea visibleArea();

}  // namespace kit
