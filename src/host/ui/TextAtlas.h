// A number drawn from a character map image (digits and a few signs): fixed cells of item width by
// item height, glyph i being the character startChar + i. Its size is the label's.
#pragma once

#include <memory>
#include <string>

#include "host/LabelAtlas.h"
#include "host/ui/Widget.h"

namespace host::ui {

class TextAtlas : public Widget {
public:
    TextAtlas();
    static std::shared_ptr<TextAtlas> create() { return std::make_shared<TextAtlas>(); }
    static std::shared_ptr<TextAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, const std::string& startChar);
    const char* kind() const override { return "TextAtlas"; }

    // startChar is the first character of the map ("0", "."); its first byte is used.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setStringValue(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return getString(); }

    LabelAtlas* getRenderer() const { return label_.get(); }

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void fitToLabel();

    std::shared_ptr<LabelAtlas> label_;
};

}  // namespace host::ui
