/*
 * Builds sprite frames; both factories end in create, which leaves the frame's own name empty
 * until setName.
 */
#include "host/SpriteFrame.h"

namespace host {

std::shared_ptr<SpriteFrame> SpriteFrame::create(const std::string& textureName, TexturePtr texture, Rect rect,
                                                 bool rotated, Vec2 offset, Size originalSize) {
    auto f = std::make_shared<SpriteFrame>();
    f->textureName_ = textureName;
    f->texture_ = std::move(texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // Both sides must be positive, or the rectangle's size is used whole: 0x50 with a 30x40
    // rectangle gives 30x40.
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return f;
}

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(const TexturePtr& texture, Rect rect, bool rotated) {
    return create(texture ? texture->getName() : std::string(), texture, rect, rotated);
}

}  // namespace host
