// A text drawn with a bitmap font (.fnt). Its size is the label's.
#pragma once

#include <memory>
#include <string>

#include "host/LabelBMFont.h"
#include "host/ui/Widget.h"

namespace host::ui {

// Keeps no copy of the text or the font file name: the getters read them from label_, so a change
// made through getRenderer() shows up in them, but the widget's size isn't refitted until a setter
// here runs.
class TextBMFont : public Widget {
public:
    TextBMFont();
    static std::shared_ptr<TextBMFont> create() { return std::make_shared<TextBMFont>(); }
    static std::shared_ptr<TextBMFont> create(const std::string& text, const std::string& fntFile);
    const char* kind() const override { return "TextBMFont"; }

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return label_->getFntFile(); }
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setText(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return getString(); }

    LabelBMFont* getRenderer() const { return label_.get(); }

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void fitToLabel();

    // Created in the constructor and not replaced by the methods here, which use it without a null
    // check.
    std::shared_ptr<LabelBMFont> label_;
};

}  // namespace host::ui
