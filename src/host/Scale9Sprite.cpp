/*
 * Keeps the source rectangle, cap insets and content size of a nine-slice sprite. Loading by file
 * or by frame ends in showArt or showMissing, which replace the art state as a whole, so texture,
 * rectangle and flags agree. Both adopt the source size only until setContentSize has been called.
 * The inset getters work from the current rectangle on each call, so insets may be set before or
 * after the art.
 */
#include "host/Scale9Sprite.h"

#include <algorithm>

#include "host/Sprite.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"

namespace host {

std::shared_ptr<Scale9Sprite> Scale9Sprite::create() { return std::make_shared<Scale9Sprite>(); }

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    auto s = create();
    s->initWithFile(file, capInsets);
    return s;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    auto s = create();
    // initWithFile first shows the whole image; the second showArt narrows it to rect and, as no
    // size was set, makes rect.size the content size.
    if (s->initWithFile(file, capInsets)) {
        s->showArt(s->texture_, nullptr, rect, false);
        s->resourceName_ = file;
    }
    return s;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                                      const Rect& capInsets) {
    auto s = create();
    s->initWithSpriteFrameName(frameName, capInsets);
    return s;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(const SpriteFramePtr& frame, const Rect& capInsets) {
    auto s = create();
    s->capInsets_ = capInsets;
    s->setSpriteFrame(frame);
    return s;
}

void Scale9Sprite::setContentSize(Size s) {
    // Remembers an explicit size. showArt and showMissing call Node::setContentSize directly,
    // since going through this override would set the flag and stop later art from setting the
    // size.
    sizeSet_ = true;
    Node::setContentSize(s);
}

void Scale9Sprite::showArt(const TexturePtr& texture, const SpriteFramePtr& frame, Rect rect, bool rotated) {
    texture_ = texture;
    frame_ = frame;
    rect_ = rect;
    rotated_ = rotated;
    artMissing_ = !texture;
    if (!sizeSet_) Node::setContentSize(rect.size);
}

void Scale9Sprite::showMissing(const std::string& name) {
    texture_.reset();
    frame_.reset();
    rect_ = {{0, 0}, kMissingArtSize};
    rotated_ = false;
    artMissing_ = true;
    resourceName_ = name;
    TextureCache::getInstance().noteMissingImage(name);
    if (!sizeSet_) Node::setContentSize(kMissingArtSize);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    capInsets_ = capInsets;
    TexturePtr tex = TextureCache::getInstance().addImage(file);
    if (!tex) {
        showMissing(file);
        return false;
    }
    showArt(tex, nullptr, {{0, 0}, tex->getContentSize()}, false);
    resourceName_ = file;
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    capInsets_ = capInsets;
    SpriteFramePtr frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        showMissing(frameName);
        return false;
    }
    setSpriteFrame(frame);
    // Replaces the frame's own name, stored by setSpriteFrame, with the name that was asked for.
    resourceName_ = frameName;
    return true;
}

void Scale9Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame) {
        showMissing("");
        return;
    }
    showArt(frame->getTexture(), frame, frame->getRect(), frame->isRotated());
    resourceName_ = frame->getName();
}

// Zero insets stand for the middle third; insets wider than the source are clamped to it.
float Scale9Sprite::getInsetLeft() const {
    if (capInsets_ == Rect()) return rect_.size.width / 3;
    return std::clamp(capInsets_.origin.x, 0.f, rect_.size.width);
}

float Scale9Sprite::getInsetTop() const {
    if (capInsets_ == Rect()) return rect_.size.height / 3;
    return std::clamp(capInsets_.origin.y, 0.f, rect_.size.height);
}

float Scale9Sprite::getInsetRight() const {
    if (capInsets_ == Rect()) return rect_.size.width / 3;
    // With a source 30 wide and insets at x 10, width 8, the left border is 10 and the right one
    // 30 - 18 = 12. The upper bound is what the left border leaves, so together they do not exceed
    // the width.
    return std::clamp(rect_.size.width - capInsets_.getMaxX(), 0.f, rect_.size.width - getInsetLeft());
}

float Scale9Sprite::getInsetBottom() const {
    if (capInsets_ == Rect()) return rect_.size.height / 3;
    return std::clamp(rect_.size.height - capInsets_.getMaxY(), 0.f, rect_.size.height - getInsetTop());
}

}  // namespace host
