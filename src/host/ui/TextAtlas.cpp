/*
 * Shows a string through a character map label and sizes the widget to it. The map has to be set
 * before the text is measured, so setProperty and cloning both finish with setString, which refits
 * the widget.
 */
#include "host/ui/TextAtlas.h"

namespace host::ui {

TextAtlas::TextAtlas() : label_(LabelAtlas::create()) {
    label_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(label_, kRendererZOrder);
}

std::shared_ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, const std::string& startChar) {
    auto t = create();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startChar) {
    // The cast keeps bytes above 127 from turning negative where char is signed. A map starting
    // with "." gives 46, which makes '0' (48) the glyph at index 2.
    int start = startChar.empty() ? '0' : static_cast<unsigned char>(startChar[0]);
    label_->setCharMap(charMapFile, itemWidth, itemHeight, start);
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    label_->setString(text);
    fitToLabel();
}

void TextAtlas::fitToLabel() { Widget::setContentSize(label_->getContentSize()); }

void TextAtlas::onSizeChanged() {
    Size s = getContentSize();
    label_->setPosition(s.width / 2, s.height / 2);
}

void TextAtlas::copySpecialProperties(const Widget& from) {
    auto* t = dynamic_cast<const TextAtlas*>(&from);
    if (!t) return;
    auto* l = t->label_.get();
    // The start character is already a number here, so it goes straight to the label instead of
    // through setProperty, which expects a string.
    label_->setCharMap(l->getCharMapFile(), l->getItemWidth(), l->getItemHeight(), l->getStartChar());
    setString(l->getString());
}

}  // namespace host::ui
