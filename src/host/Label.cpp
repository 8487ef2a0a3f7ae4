/*
 * Keeps a label's lines, text size and content size in step with its text, font and box. The
 * factories fill the fields and the setters for text, font and box change them; both end in
 * updateContent(), which measures with the installed TextMeasurer.
 */
#include "host/Label.h"

#include <algorithm>

namespace host {

std::shared_ptr<Label> Label::create() {
    auto l = std::make_shared<Label>();
    l->updateContent();
    return l;
}

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The fields are set directly, not through the setters, so the text is laid out once, at the
    // end.
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->font_ = fontFile;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = hAlign;
    l->vAlign_ = vAlign;
    l->updateContent();
    return l;
}

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void Label::setFontName(const std::string& font) {
    font_ = font;
    updateContent();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateContent();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    updateContent();
}

void Label::enableOutline(Color4B color, int size) {
    outlineColor_ = color;
    // Negative sizes are stored as 0, which isOutlined() reads as off. No new layout follows, as
    // the outline takes no part in the measured size.
    outlineSize_ = size > 0 ? size : 0;
}

void Label::updateContent() {
    const TextMeasurer& m = getTextMeasurer();
    lineHeight_ = m.lineHeight(font_, fontSize_);
    auto widthOf = [&](std::string_view s) { return m.measureWidth(s, font_, fontSize_); };
    lines_ = text::layoutLines(text_, dimensions_.width, widthOf);
    float w = 0;
    for (auto& line : lines_) w = std::max(w, widthOf(line));
    textSize_ = {w, lineHeight_ * static_cast<float>(lines_.size())};
    // Each axis falls back on its own: a box of 100 by 0 with three lines of height 14 gives 100
    // by 42.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                    dimensions_.height > 0 ? dimensions_.height : textSize_.height});
}

}  // namespace host
