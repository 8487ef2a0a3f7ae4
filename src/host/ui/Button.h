// A button: normal, pressed and disabled frames (sprites, or 9-slice sprites with cap insets), a title
// label, and an optional zoom while pressed. It shows the pressed frame while a touch is down inside,
// the disabled frame while not bright; a frame that was never loaded falls back to the normal one.
// Without scale9 its size is the normal frame's size unless a size was set; with scale9 the frames are
// drawn at the button's size. Its colour tints the frames.
#pragma once

#include <memory>
#include <string>

#include "host/Label.h"
#include "host/ui/ImageSlot.h"
#include "host/ui/Widget.h"

namespace host::ui {

class Button : public Widget {
public:
    enum class State { NORMAL, PRESSED, DISABLED };
    static constexpr float kDefaultZoomScale = 0.1f;

    Button();
    static std::shared_ptr<Button> create() { return std::make_shared<Button>(); }
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "",
                                          TextureResType type = TextureResType::LOCAL);
    const char* kind() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return normal_.getName(); }
    const std::string& getPressedFile() const { return pressed_.getName(); }
    const std::string& getDisabledFile() const { return disabled_.getName(); }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect capInsets);
    Rect getCapInsets() const { return capInsets_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_->getString(); }
    void setTitleColor(Color3B c) { title_->setColor(c); }
    Color3B getTitleColor() const { return title_->getColor(); }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return title_->getFontSize(); }
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return title_->getFontName(); }
    Label* getTitleRenderer() const { return title_.get(); }

    // While pressed the frames and the title grow by the zoom scale (0.1 is 110%).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoom_; }

    // The colour tints the frames; the title keeps its own colour.
    void setColor(Color3B c) override;

    // The frame shown now.
    State getDisplayedState() const;
    Node* getNormalRenderer() const { return normal_.getNode(); }
    Node* getPressedRenderer() const { return pressed_.getNode(); }
    Node* getDisabledRenderer() const { return disabled_.getNode(); }

protected:
    void onSizeChanged() override;
    void onPressStateChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void updateLook();

    ImageSlot normal_{this, kRendererZOrder};
    ImageSlot pressed_{this, kRendererZOrder + 1};
    ImageSlot disabled_{this, kRendererZOrder + 2};
    std::shared_ptr<Label> title_;
    bool scale9_ = false;
    Rect capInsets_;
    bool pressedAction_ = false;
    float zoom_ = kDefaultZoomScale;
};
using ButtonPtr = std::shared_ptr<Button>;

}  // namespace host::ui
