// A text label drawn with a TrueType font: font file, size, colour (the node colour and opacity), an
// optional box (dimensions) with horizontal and vertical alignment, and an optional outline. Headless
// its content size is measured with the installed TextMeasurer: the box when one is set (a zero height
// grows to fit the wrapped lines), else the widest line by the number of lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/LabelProtocol.h"
#include "host/Node.h"
#include "host/TextMeasurer.h"

namespace host {

class Label : public Node, public LabelProtocol {
public:
    // Anchored at its centre, as labels are: a label placed at a point stands centred on it.
    Label() { setAnchorPoint({0.5f, 0.5f}); }
    static std::shared_ptr<Label> create();
    // fontFile: a .ttf name on the search paths, or a system font name.
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                                TextVAlignment vAlign = TextVAlignment::Top);
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                                       float fontSize, Size dimensions = {},
                                                       TextHAlignment hAlign = TextHAlignment::Left,
                                                       TextVAlignment vAlign = TextVAlignment::Top);
    const char* kind() const override { return "Label"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // A width of 0 means no wrapping; a height of 0 means as high as the lines.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions({width, dimensions_.height}); }
    void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    void setTextColor(Color4B c) {
        setColor({c.r, c.g, c.b});
        setOpacity(c.a);
    }
    Color4B getTextColor() const { return {color_.r, color_.g, color_.b, opacity_}; }

    // Outline of the glyphs, size in points; a size of 0 or less disables it.
    void enableOutline(Color4B color, int size = 1);
    void disableOutline() { outlineSize_ = 0; }
    bool isOutlined() const { return outlineSize_ > 0; }
    Color4B getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }

    // The lines as laid out (after '\n' splits and wrapping) and the height of one line.
    const std::vector<std::string>& getLines() const { return lines_; }
    float getLineHeight() const { return lineHeight_; }
    // The measured size of the text itself, whatever the box.
    Size getTextSize() const { return textSize_; }
    // Lays the text out again (after a different measurer was installed).
    void updateContent();

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineSize_ = 0;
    std::vector<std::string> lines_;
    float lineHeight_ = 0;
    Size textSize_;
};
using LabelPtr = std::shared_ptr<Label>;

}  // namespace host
