/*
 * Shows a string through a bitmap font label and keeps the widget as large as that label. A change
 * of font file or text is followed by fitToLabel, since either can alter the measured size.
 */
#include "host/ui/TextBMFont.h"

namespace host::ui {

TextBMFont::TextBMFont() : label_(LabelBMFont::create()) {
    label_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(label_, kRendererZOrder);
}

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
    auto t = create();
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    label_->setFntFile(fntFile);
    fitToLabel();
}

void TextBMFont::setString(const std::string& text) {
    label_->setString(text);
    fitToLabel();
}

void TextBMFont::fitToLabel() { Widget::setContentSize(label_->getContentSize()); }

void TextBMFont::onSizeChanged() {
    Size s = getContentSize();
    label_->setPosition(s.width / 2, s.height / 2);
}

void TextBMFont::copySpecialProperties(const Widget& from) {
    auto* t = dynamic_cast<const TextBMFont*>(&from);
    if (!t) return;
    // Set on the label directly, so that the widget is refitted once, by setString, with font and
    // text both in place.
    label_->setFntFile(t->getFntFile());
    setString(t->getString());
}

}  // namespace host::ui
