/*
 * Draws a panel's background as a colour layer with an image slot above it. The colour setters
 * store their value and let updateColorLayer create, update or remove the layer; the image is
 * refitted after each change, and onSizeChanged resizes both.
 */
#include "host/ui/Layout.h"

namespace host::ui {

Layout::Layout() { setAnchorPoint({0, 0}); }

void Layout::setBackGroundColorType(LayoutBackGroundColorType type) {
    colorType_ = type;
    updateColorLayer();
}

void Layout::setBackGroundColor(Color3B color) {
    bgColor_ = color;
    updateColorLayer();
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity) {
    bgOpacity_ = opacity;
    updateColorLayer();
}

void Layout::updateColorLayer() {
    // While the type is NONE, colour and opacity are only stored; they show once the type is
    // SOLID.
    if (colorType_ == LayoutBackGroundColorType::NONE) {
        if (colorLayer_) Node::removeChild(colorLayer_.get());
        colorLayer_.reset();
        return;
    }
    if (!colorLayer_) {
        colorLayer_ = LayerColor::create();
        // Naming Node skips a subclass's own addChild, so the layer stays a direct child of the
        // panel.
        Node::addChild(colorLayer_, kRendererZOrder);
    }
    colorLayer_->setColor4B({bgColor_.r, bgColor_.g, bgColor_.b, bgOpacity_});
    colorLayer_->setPosition(0, 0);
    colorLayer_->setContentSize(getContentSize());
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    bgImage_.load(name, type);
    bgImage_.fit(getContentSize(), true);
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    bgImage_.setScale9(enabled, bgImage_.getCapInsets());
    bgImage_.fit(getContentSize(), true);
}

void Layout::setBackGroundImageCapInsets(Rect capInsets) {
    bgImage_.setScale9(bgImage_.isScale9(), capInsets);
    bgImage_.fit(getContentSize(), true);
}

void Layout::onSizeChanged() {
    if (colorLayer_) colorLayer_->setContentSize(getContentSize());
    bgImage_.fit(getContentSize(), true);
}

void Layout::copySpecialProperties(const Widget& from) {
    auto* l = dynamic_cast<const Layout*>(&from);
    if (!l) return;
    clipping_ = l->clipping_;
    bgColor_ = l->bgColor_;
    bgOpacity_ = l->bgOpacity_;
    // Colour and opacity are copied first because this call builds the layer from them.
    setBackGroundColorType(l->colorType_);
    bgImage_.setScale9(l->bgImage_.isScale9(), l->bgImage_.getCapInsets());
    bgImage_.load(l->bgImage_.getName(), l->bgImage_.getResType());
}

}  // namespace host::ui
