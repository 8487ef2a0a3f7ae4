// An image widget: one image file or sprite frame, optionally 9-slice with cap insets. Without scale9
// its size is the image's unless a size was set (the image is then stretched); with scale9 the image
// is drawn at the widget's size. Its colour tints the image.
#pragma once

#include <memory>
#include <string>

#include "host/ui/ImageSlot.h"
#include "host/ui/Widget.h"

namespace host::ui {

class ImageView : public Widget {
public:
    ImageView() = default;
    static std::shared_ptr<ImageView> create() { return std::make_shared<ImageView>(); }
    static std::shared_ptr<ImageView> create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const char* kind() const override { return "ImageView"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return image_.getName(); }
    TextureResType getTextureResType() const { return image_.getResType(); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return image_.isScale9(); }
    void setCapInsets(Rect capInsets);
    Rect getCapInsets() const { return image_.getCapInsets(); }
    Node* getRenderer() const { return image_.getNode(); }
    // The colour tints the image (a locked card drawn gray); child widgets keep their own.
    void setColor(Color3B c) override;

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;

    ImageSlot image_{this, kRendererZOrder};
};
using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace host::ui
