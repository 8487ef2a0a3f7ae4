// A 9-slice sprite: the source rectangle is cut by the cap insets into corners kept at their size,
// edges stretched along one axis and a centre stretched along both, to fill the preferred size (its
// content size). Missing art leaves a placeholder with the requested name, as Sprite does.
#pragma once

#include <memory>
#include <string>

#include "host/Node.h"
#include "host/SpriteFrame.h"
#include "host/Texture2D.h"

namespace host {

class Scale9Sprite : public Node {
public:
    Scale9Sprite() = default;
    static std::shared_ptr<Scale9Sprite> create();
    // capInsets: the centre slice within the source rectangle (origin top-left of that rectangle).
    // A zero rectangle means the middle third in each direction.
    static std::shared_ptr<Scale9Sprite> create(const std::string& file, const Rect& capInsets = {});
    static std::shared_ptr<Scale9Sprite> create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static std::shared_ptr<Scale9Sprite> createWithSpriteFrameName(const std::string& frameName,
                                                                   const Rect& capInsets = {});
    static std::shared_ptr<Scale9Sprite> createWithSpriteFrame(const SpriteFramePtr& frame, const Rect& capInsets = {});
    const char* kind() const override { return "Scale9Sprite"; }

    // Each returns false when the art is missing (placeholder). The preferred size becomes the source
    // size unless one was set before.
    bool initWithFile(const std::string& file, const Rect& capInsets = {});
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = {});
    void setSpriteFrame(const SpriteFramePtr& frame);

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // Widths of the fixed borders in source pixels, from the cap insets (middle third when zero).
    float getInsetLeft() const;
    float getInsetRight() const;
    float getInsetTop() const;
    float getInsetBottom() const;

    // The preferred size is the content size; once set, loading other art keeps it.
    void setContentSize(Size s) override;
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return contentSize_; }
    // The size of the source rectangle.
    Size getOriginalSize() const { return rect_.size; }

    const TexturePtr& getTexture() const { return texture_; }
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    Rect getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setGray(bool gray) { gray_ = gray; }
    bool isGray() const { return gray_; }
    const std::string& getResourceName() const { return resourceName_; }
    bool isArtMissing() const { return artMissing_; }

private:
    void showArt(const TexturePtr& texture, const SpriteFramePtr& frame, Rect rect, bool rotated);
    void showMissing(const std::string& name);

    TexturePtr texture_;
    SpriteFramePtr frame_;
    Rect rect_;
    bool rotated_ = false;
    Rect capInsets_;
    bool sizeSet_ = false;
    bool gray_ = false;
    bool artMissing_ = false;
    std::string resourceName_;
};

}  // namespace host
