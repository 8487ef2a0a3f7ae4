/*
 * Keeps one image node in step with its name, scale9 setting and widget size. load and setScale9
 * replace the node through rebuild, which ends in fit with the last known size. fit also works out
 * the partly shown width of a bar.
 */
#include "host/ui/ImageSlot.h"

#include <algorithm>

#include "host/Scale9Sprite.h"
#include "host/Sprite.h"

namespace host::ui {

void ImageSlot::load(const std::string& name, TextureResType type) {
    name_ = name;
    type_ = type;
    rebuild();
}

void ImageSlot::setScale9(bool enabled, Rect capInsets) {
    bool changed = enabled != scale9_ || !(capInsets == capInsets_);
    scale9_ = enabled;
    capInsets_ = capInsets;
    // Unchanged settings keep the present node, along with its visibility.
    if (changed) rebuild();
}

void ImageSlot::rebuild() {
    if (node_) owner_->Node::removeChild(node_.get());
    node_.reset();
    imageSize_ = {};
    fullRect_ = {};
    // An empty name leaves no node and a zero image size.
    if (name_.empty()) return;
    bool frame = type_ == TextureResType::PLIST;
    if (scale9_) {
        auto s = frame ? Scale9Sprite::createWithSpriteFrameName(name_, capInsets_)
                       : Scale9Sprite::create(name_, capInsets_);
        imageSize_ = s->getOriginalSize();
        if (imageSize_.width <= 0 || imageSize_.height <= 0) imageSize_ = s->getContentSize();
        node_ = s;
    } else {
        auto s = frame ? Sprite::createWithSpriteFrameName(name_) : Sprite::create(name_);
        imageSize_ = s->getContentSize();
        fullRect_ = s->getTextureRect();
        node_ = s;
    }
    node_->setAnchorPoint({0.5f, 0.5f});
    // The image takes the widget's colour: a widget tinted before its art was loaded stays tinted.
    node_->setColor(owner_->getColor());
    // The qualified call goes straight to Node, past any override in the widget's class.
    owner_->Node::addChild(node_, z_);
    fit(lastWidgetSize_, lastStretch_);
}

void ImageSlot::setShownFraction(float fraction, bool fromRight) {
    bar_ = true;
    fraction_ = std::clamp(fraction, 0.0f, 1.0f);
    fromRight_ = fromRight;
    fit(lastWidgetSize_, lastStretch_);
}

void ImageSlot::fit(Size widgetSize, bool stretch) {
    // The size is remembered even without a node, so art loaded later is placed correctly at once.
    lastWidgetSize_ = widgetSize;
    lastStretch_ = stretch;
    if (!node_) return;
    // A widget with no area yet draws the image at its own size instead of scaling it to nothing.
    bool sized = stretch && widgetSize.width > 0 && widgetSize.height > 0;
    Size target = sized ? widgetSize : imageSize_;
    float shown = bar_ ? fraction_ : 1.0f;
    if (bar_) {
        // Pinned to the bar's start edge so that it grows from there.
        float left = (widgetSize.width - target.width) / 2;
        node_->setAnchorPoint({fromRight_ ? 1.0f : 0.0f, 0.5f});
        node_->setPosition(fromRight_ ? left + target.width : left, widgetSize.height / 2);
    } else {
        node_->setAnchorPoint({0.5f, 0.5f});
        node_->setPosition(widgetSize.width / 2, widgetSize.height / 2);
    }
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node_.get())) {
        s9->setScale(1);
        // A 9-slice bar gets narrower without squeezing its corners by scale: 200 wide at 0.25
        // asks for 50.
        s9->setPreferredSize({target.width * shown, target.height});
        return;
    }
    auto* sp = static_cast<Sprite*>(node_.get());
    float sx = imageSize_.width > 0 ? target.width / imageSize_.width : 1;
    float sy = imageSize_.height > 0 ? target.height / imageSize_.height : 1;
    if (bar_ && !sp->isTextureRectRotated() && fullRect_.size.width > 0 && !sp->isArtMissing()) {
        // Cropping starts from the full rectangle each time, so repeated calls do not shrink it
        // further. A 100 wide rectangle at 0.25 becomes 25 wide; from the right its origin also
        // moves by 75.
        Rect r = fullRect_;
        float w = r.size.width * shown;
        if (fromRight_) r.origin.x += r.size.width - w;
        r.size.width = w;
        sp->setTextureRect(r, false);
        sp->setScale(sx, sy);
    } else {
        // Rotated frames and placeholder art are not cropped; a bar squeezes their width instead.
        sp->setScale(sx * shown, sy);
    }
}

}  // namespace host::ui
