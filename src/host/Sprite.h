// A sprite: a rectangle of a texture, from an image file, an atlas frame or a texture. A sprite whose
// art is missing keeps the name it was asked for and a placeholder size, so a backend can draw a framed
// placeholder with that name in its place.
#pragma once

#include <memory>
#include <string>

#include "host/Node.h"
#include "host/SpriteFrame.h"
#include "host/Texture2D.h"

namespace host {

// Content size of a sprite whose art is missing.
inline constexpr Size kMissingArtSize{64, 64};

class Sprite : public Node {
public:
    Sprite() = default;
    static std::shared_ptr<Sprite> create();
    // Each of these always returns a sprite; with missing art it is a placeholder (isArtMissing()).
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& rect);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(const SpriteFramePtr& frame);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture, const Rect& rect, bool rotated = false);

    const char* kind() const override { return "Sprite"; }

    // Each returns false when the art is missing; the sprite then shows the placeholder.
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Whole texture; content size becomes its pixel size.
    void setTexture(const TexturePtr& texture);
    // Image file by name; false (placeholder) when missing.
    bool setTexture(const std::string& file);
    const TexturePtr& getTexture() const { return texture_; }
    // Rectangle in the texture (pixels, origin top-left); content size becomes its size.
    void setTextureRect(const Rect& rect, bool rotated = false);
    Rect getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Shows a frame (texture, rectangle, rotation); null shows the placeholder.
    void setSpriteFrame(const SpriteFramePtr& frame);
    // A frame of the frame cache by name; false (placeholder named so) when the cache lacks it.
    bool setSpriteFrame(const std::string& frameName);
    // The frame shown, when the art came from a frame; null otherwise.
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFramePtr& frame) const { return frame && frame == frame_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Gray drawing of this sprite alone (not its children).
    void setGray(bool gray) { gray_ = gray; }
    bool isGray() const { return gray_; }

    // The file or frame name last asked for ("" for a texture or frame given directly).
    const std::string& getResourceName() const { return resourceName_; }
    bool isArtMissing() const { return artMissing_; }

private:
    void showMissing(const std::string& name);

    TexturePtr texture_;
    SpriteFramePtr frame_;
    Rect rect_;
    bool rotated_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool gray_ = false;
    bool artMissing_ = false;
    std::string resourceName_;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace host
