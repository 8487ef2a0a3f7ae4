/*
 * Wraps a label in a widget whose size follows the text. Setters that can change the measured size
 * write to label_ and then call fitToLabel, which passes the label's size to the widget;
 * onSizeChanged keeps the label in the middle. The text and its font settings live in the label
 * alone, so getters and cloning read them from there.
 */
#include "host/ui/Text.h"

namespace host::ui {

Text::Text() : label_(Label::create()) {
    label_->setFontSize(kDefaultFontSize);
    label_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(label_, kRendererZOrder);
    fitToLabel();
}

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto t = create();
    t->setFontName(font);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fitToLabel();
}

void Text::setFontName(const std::string& font) {
    label_->setFontName(font);
    fitToLabel();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fitToLabel();
}

void Text::setTextAreaSize(Size size) {
    label_->setDimensions(size);
    fitToLabel();
}

// The alignment setters leave the widget's size as it is and don't refit.
void Text::setTextHorizontalAlignment(TextHAlignment a) { label_->setHorizontalAlignment(a); }
void Text::setTextVerticalAlignment(TextVAlignment a) { label_->setVerticalAlignment(a); }

void Text::setColor(Color3B c) {
    Widget::setColor(c);
    label_->setColor(c);
}

void Text::fitToLabel() { Widget::setContentSize(label_->getContentSize()); }

void Text::onSizeChanged() {
    Size s = getContentSize();
    // With the label's anchor at its centre, an 80 by 20 widget places it at (40, 10).
    label_->setPosition(s.width / 2, s.height / 2);
}

void Text::copySpecialProperties(const Widget& from) {
    auto* t = dynamic_cast<const Text*>(&from);
    if (!t) return;
    label_->setFontName(t->getFontName());
    label_->setFontSize(t->getFontSize());
    label_->setDimensions(t->getTextAreaSize());
    label_->setHorizontalAlignment(t->getTextHorizontalAlignment());
    label_->setVerticalAlignment(t->getTextVerticalAlignment());
    label_->setColor(t->label_->getColor());
    // Goes last, so that the one refit measures the text with the copied font, size and text area.
    setString(t->getString());
}

}  // namespace host::ui
