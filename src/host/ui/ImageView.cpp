/*
 * Shows one image slot as a widget. Loading either takes the image's size as the widget's or fits
 * the image to the size already there, and onSizeChanged does the fitting.
 */
#include "host/ui/ImageView.h"

namespace host::ui {

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto v = create();
    v->loadTexture(name, type);
    return v;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    image_.load(name, type);
    if (ignoreSize_ && !image_.isScale9() && !image_.empty())
        Widget::setContentSize(image_.getImageSize());
    else
        onSizeChanged();
}

void ImageView::setScale9Enabled(bool enabled) {
    // The current insets are passed back unchanged, so only the flag can cause a rebuild.
    image_.setScale9(enabled, image_.getCapInsets());
    if (enabled) ignoreSize_ = false;
    onSizeChanged();
}

void ImageView::setCapInsets(Rect capInsets) {
    image_.setScale9(image_.isScale9(), capInsets);
    onSizeChanged();
}

void ImageView::setColor(Color3B c) {
    Widget::setColor(c);
    image_.setColor(c);
}

void ImageView::onSizeChanged() { image_.fit(getContentSize(), image_.isScale9() || !ignoreSize_); }

void ImageView::copySpecialProperties(const Widget& from) {
    auto* v = dynamic_cast<const ImageView*>(&from);
    if (!v) return;
    // Scale9 is set before the name, so that load builds the final kind of node straight away.
    image_.setScale9(v->image_.isScale9(), v->image_.getCapInsets());
    image_.load(v->image_.getName(), v->image_.getResType());
}

}  // namespace host::ui
