// A progress bar: an image shown over percent (0 to 100) of its width, growing from the left or from
// the right. Out-of-range percentages are clamped; a non-number counts as 0.
#pragma once

#include <memory>
#include <string>

#include "host/ui/ImageSlot.h"
#include "host/ui/Widget.h"

namespace host::ui {

enum class LoadingBarDirection { LEFT, RIGHT };

class LoadingBar : public Widget {
public:
    LoadingBar() = default;
    static std::shared_ptr<LoadingBar> create() { return std::make_shared<LoadingBar>(); }
    static std::shared_ptr<LoadingBar> create(const std::string& name, float percent = 0);
    const char* kind() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return bar_.getName(); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return bar_.isScale9(); }
    void setCapInsets(Rect capInsets);
    void setDirection(LoadingBarDirection d);
    LoadingBarDirection getDirection() const { return direction_; }
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    Node* getRenderer() const { return bar_.getNode(); }
    // The colour tints the bar's image.
    void setColor(Color3B c) override {
        Widget::setColor(c);
        bar_.setColor(c);
    }

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;

    ImageSlot bar_{this, kRendererZOrder};
    LoadingBarDirection direction_ = LoadingBarDirection::LEFT;
    float percent_ = 100;
};
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

}  // namespace host::ui
