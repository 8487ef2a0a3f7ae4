// A layer filled with one colour: the node colour and opacity are its fill.
#pragma once

#include <memory>

#include "host/Node.h"

namespace host {

class LayerColor : public Layer {
public:
    LayerColor() = default;
    // The default size is the visible size.
    static std::shared_ptr<LayerColor> create();
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    const char* kind() const override { return "LayerColor"; }

    void setColor4B(Color4B color);
    Color4B getColor4B() const { return {color_.r, color_.g, color_.b, opacity_}; }
    void changeWidth(float w) { setContentSize({w, contentSize_.height}); }
    void changeHeight(float h) { setContentSize({contentSize_.width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }
};
using LayerColorPtr = std::shared_ptr<LayerColor>;

}  // namespace host
