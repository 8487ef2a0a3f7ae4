#include "host/LayerGradient.h"

namespace host {

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end) { return create(start, end, {0, -1}); }

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 direction) {
    auto l = std::make_shared<LayerGradient>();
    // The node colour and opacity follow the start colour, as a plain colour layer's would.
    l->setColor4B(start);
    l->start_ = start;
    l->end_ = end;
    l->vector_ = direction;
    return l;
}

}  // namespace host
