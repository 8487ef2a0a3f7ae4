/*
 * Keeps a sprite's texture, rectangle, rotation, frame, name and content size in step, whichever
 * way its art is given. The overloads taking a name look it up in the texture or frame cache and
 * pass the result to the overloads taking a pointer, which set the state; a failed lookup or a
 * null pointer ends in showMissing instead. The factories drop the init result, so isArtMissing()
 * is how their callers learn of a failure.
 */
#include "host/Sprite.h"

#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"

namespace host {

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = create();
    s->initWithFile(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto s = create();
    s->initWithFile(file, rect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = create();
    s->initWithSpriteFrameName(frameName);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    auto s = create();
    s->setSpriteFrame(frame);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture) {
    auto s = create();
    s->setTexture(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture, const Rect& rect, bool rotated) {
    auto s = create();
    s->setTexture(texture);
    // A null texture has already made this a placeholder; setting the rectangle would overwrite
    // the placeholder's size.
    if (texture) s->setTextureRect(rect, rotated);
    return s;
}

void Sprite::showMissing(const std::string& name) {
    texture_.reset();
    frame_.reset();
    rect_ = {};
    rotated_ = false;
    artMissing_ = true;
    resourceName_ = name;
    TextureCache::getInstance().noteMissingImage(name);
    setContentSize(kMissingArtSize);
}

bool Sprite::initWithFile(const std::string& file) { return setTexture(file); }

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    if (!setTexture(file)) return false;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) { return setSpriteFrame(frameName); }

void Sprite::setTexture(const TexturePtr& texture) {
    if (!texture) {
        showMissing("");
        return;
    }
    texture_ = texture;
    // A frame left here would still count as displayed in isFrameDisplayed() after its art was
    // replaced.
    frame_.reset();
    artMissing_ = false;
    resourceName_.clear();
    setTextureRect({{0, 0}, texture->getContentSize()});
}

bool Sprite::setTexture(const std::string& file) {
    TexturePtr tex = TextureCache::getInstance().addImage(file);
    if (!tex) {
        showMissing(file);
        return false;
    }
    setTexture(tex);
    // Stored after the call above, which clears the name.
    resourceName_ = file;
    return true;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame) {
        showMissing("");
        return;
    }
    frame_ = frame;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    resourceName_ = frame->getName();
    // A frame whose atlas texture is missing still has its size; the backend draws a placeholder.
    artMissing_ = !texture_;
    // The untrimmed size, so layout ignores trimming: a 100x100 image cut to an 80x60 rectangle
    // still measures 100x100.
    setContentSize(frame->getOriginalSize());
}

// True says only that the cache had the frame; when the frame has no texture, artMissing_ is set
// all the same.
bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFramePtr frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        showMissing(frameName);
        return false;
    }
    setSpriteFrame(frame);
    resourceName_ = frameName;
    return true;
}

}  // namespace host
