// What every label offers: its text. Glyph quads are how atlas-based labels tell a backend what to draw.
#pragma once

#include <string>

#include "host/Geometry.h"

namespace host {

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

// One glyph of an atlas-based label: its rectangle in the texture (pixels, origin top-left) and where
// its lower-left corner goes in the label's space.
struct GlyphQuad {
    char32_t codePoint = 0;
    Rect textureRect;
    Vec2 position;
    int page = 0;
};

}  // namespace host
