// A rectangle of a texture shown by a sprite: the unit of atlases and frame animations.
#pragma once

#include <memory>
#include <string>

#include "host/Geometry.h"
#include "host/Texture2D.h"

namespace host {

class SpriteFrame {
public:
    // rect is in texture pixels, origin top-left; its size is the frame's upright size. A rotated frame
    // occupies rect.size.height x rect.size.width pixels in the texture, turned 90 degrees clockwise.
    // textureName names the texture file; texture is null when that file is missing.
    static std::shared_ptr<SpriteFrame> create(const std::string& textureName, TexturePtr texture, Rect rect,
                                               bool rotated = false, Vec2 offset = {}, Size originalSize = {});
    static std::shared_ptr<SpriteFrame> createWithTexture(const TexturePtr& texture, Rect rect, bool rotated = false);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getTextureName() const { return textureName_; }
    const TexturePtr& getTexture() const { return texture_; }
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Offset of the trimmed rectangle from the centre of the untrimmed one, and the untrimmed size.
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    std::string name_;
    std::string textureName_;
    TexturePtr texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace host
