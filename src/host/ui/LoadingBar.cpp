/*
 * Draws progress by showing part of one image. Setters store their value and have the bar laid out
 * again in onSizeChanged(), which fits the image to the widget before cutting it to the
 * percentage.
 */
#include "host/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace host::ui {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& name, float percent) {
    auto b = create();
    b->loadTexture(name);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    bar_.load(name, type);
    // A plain image gives the widget its own size; otherwise the image is fitted to the widget.
    if (ignoreSize_ && !bar_.isScale9() && !bar_.empty())
        Widget::setContentSize(bar_.getImageSize());
    else
        onSizeChanged();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    bar_.setScale9(enabled, bar_.getCapInsets());
    // Turning scale-nine off again doesn't restore ignoreSize_.
    if (enabled) ignoreSize_ = false;
    onSizeChanged();
}

void LoadingBar::setCapInsets(Rect capInsets) {
    bar_.setScale9(bar_.isScale9(), capInsets);
    onSizeChanged();
}

void LoadingBar::setDirection(LoadingBarDirection d) {
    direction_ = d;
    onSizeChanged();
}

void LoadingBar::setPercent(float percent) {
    // Clamping alone would let NaN through. Infinity also gives 0, while 130 gives 100.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
    onSizeChanged();
}

void LoadingBar::onSizeChanged() {
    bar_.fit(getContentSize(), bar_.isScale9() || !ignoreSize_);
    bar_.setShownFraction(percent_ / 100, direction_ == LoadingBarDirection::RIGHT);
}

void LoadingBar::copySpecialProperties(const Widget& from) {
    auto* b = dynamic_cast<const LoadingBar*>(&from);
    if (!b) return;
    bar_.setScale9(b->bar_.isScale9(), b->bar_.getCapInsets());
    bar_.load(b->bar_.getName(), b->bar_.getResType());
    direction_ = b->direction_;
    percent_ = b->percent_;
}

}  // namespace host::ui
