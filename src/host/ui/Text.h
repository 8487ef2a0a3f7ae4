// A text widget: a TrueType label with font, size, colour, an optional box (text area) and alignment.
// Its size is the label's measured size (the box when one is set).
#pragma once

#include <memory>
#include <string>

#include "host/Label.h"
#include "host/ui/Widget.h"

namespace host::ui {

inline constexpr float kDefaultFontSize = 20;

class Text : public Widget {
public:
    Text();
    static std::shared_ptr<Text> create() { return std::make_shared<Text>(); }
    static std::shared_ptr<Text> create(const std::string& text, const std::string& font, float fontSize);
    const char* kind() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setText(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return getString(); }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return label_->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    // A zero width means one line per "\n"; a zero height fits the lines.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return label_->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment a);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment a);
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
    void setColor(Color3B c) override;

    Label* getRenderer() const { return label_.get(); }

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void fitToLabel();

    std::shared_ptr<Label> label_;
};
using TextPtr = std::shared_ptr<Text>;

}  // namespace host::ui
