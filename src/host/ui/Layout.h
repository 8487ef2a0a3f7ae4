// A panel: a rectangle that holds widgets, with an optional solid background colour, an optional
// background image (scale9 with cap insets) and optional clipping of its children to its rectangle
// (clipping also limits where its children can be touched). Anchored at its lower-left corner.
#pragma once

#include <memory>
#include <string>

#include "host/LayerColor.h"
#include "host/ui/ImageSlot.h"
#include "host/ui/Widget.h"

namespace host::ui {

enum class LayoutBackGroundColorType { NONE, SOLID };

class Layout : public Widget {
public:
    Layout();
    static std::shared_ptr<Layout> create() { return std::make_shared<Layout>(); }
    const char* kind() const override { return "Layout"; }

    void setBackGroundColorType(LayoutBackGroundColorType type);
    LayoutBackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(Color3B color);
    Color3B getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(std::uint8_t opacity);
    std::uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    // Drawn stretched over the panel.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImage() const { return bgImage_.getName(); }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return bgImage_.isScale9(); }
    void setBackGroundImageCapInsets(Rect capInsets);
    void removeBackGroundImage() { bgImage_.load("", TextureResType::LOCAL); }
    Node* getBackGroundImageRenderer() const { return bgImage_.getNode(); }
    LayerColor* getBackGroundColorRenderer() const { return colorLayer_.get(); }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void updateColorLayer();

    LayoutBackGroundColorType colorType_ = LayoutBackGroundColorType::NONE;
    Color3B bgColor_{150, 200, 255};
    std::uint8_t bgOpacity_ = 255;
    std::shared_ptr<LayerColor> colorLayer_;
    ImageSlot bgImage_{this, kRendererZOrder + 1};
    bool clipping_ = false;
};
using LayoutPtr = std::shared_ptr<Layout>;
using Panel = Layout;

}  // namespace host::ui
