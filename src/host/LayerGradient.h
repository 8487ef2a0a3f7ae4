// A layer filled with a linear gradient from a start colour to an end colour along a direction.
#pragma once

#include <memory>

#include "host/LayerColor.h"

namespace host {

class LayerGradient : public LayerColor {
public:
    LayerGradient() = default;
    // The default direction is (0, -1): start at the top, end at the bottom.
    static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end);
    static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end, Vec2 direction);
    const char* kind() const override { return "LayerGradient"; }

    void setStartColor(Color3B c) { start_ = {c.r, c.g, c.b, start_.a}; }
    void setEndColor(Color3B c) { end_ = {c.r, c.g, c.b, end_.a}; }
    void setStartOpacity(std::uint8_t o) { start_.a = o; }
    void setEndOpacity(std::uint8_t o) { end_.a = o; }
    Color4B getStartColor4B() const { return start_; }
    Color4B getEndColor4B() const { return end_; }
    void setVector(Vec2 direction) { vector_ = direction; }
    Vec2 getVector() const { return vector_; }
    // With compressed interpolation a diagonal gradient still reaches both colours in the corners.
    void setCompressedInterpolation(bool on) { compressed_ = on; }
    bool isCompressedInterpolation() const { return compressed_; }

private:
    Color4B start_{0, 0, 0, 255};
    Color4B end_{0, 0, 0, 255};
    Vec2 vector_{0, -1};
    bool compressed_ = true;
};

}  // namespace host
