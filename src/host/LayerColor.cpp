/*
 * Splits one RGBA value into the node's colour and opacity; the factories build on one another,
 * and one without a size keeps the size its base constructor set.
 */
#include "host/LayerColor.h"

namespace host {

std::shared_ptr<LayerColor> LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    auto l = std::make_shared<LayerColor>();
    l->setColor4B(color);
    return l;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = create(color);
    l->setContentSize({width, height});
    return l;
}

void LayerColor::setColor4B(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

}  // namespace host
