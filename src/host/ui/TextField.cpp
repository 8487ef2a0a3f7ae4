/*
 * Keeps the typed text in text_ and derives what the label shows from it. Changes to text, style
 * or mask go through updateLabel, which picks placeholder, mask or text, then resizes or recentres
 * and so brings the caret up to date. Whether the field receives typing is held by the
 * textinput_detail functions, not by a flag here, so the caret must be refreshed after each attach
 * or detach. Listeners hear of typing and attachment, not of setString.
 */
#include "host/ui/TextField.h"

#include <algorithm>

#include "host/ErrorBoundary.h"
#include "host/LayerColor.h"
#include "host/TextMeasurer.h"
#include "host/Utf8.h"
#include "host/ui/Text.h"
#include "host/ui/TextInput.h"

namespace host::ui {

// The attachment itself lives with the hook (TextInput.cpp).
namespace textinput_detail {
void attach(TextField* field);
void detach(TextField* field);
bool isAttached(const TextField* field);
}  // namespace textinput_detail

TextField::TextField() : label_(Label::create()) {
    label_->setFontSize(kDefaultFontSize);
    label_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(label_, kRendererZOrder);
    caret_ = LayerColor::create({255, 255, 255, 255}, 2, kDefaultFontSize);
    caret_->setVisible(false);
    Node::addChild(caret_, kRendererZOrder + 1);
    setTouchEnabled(true);
    updateLabel();
}

TextField::~TextField() {
    // Removes the field from the input hook before the object is gone. detachWithIME isn't used,
    // because its event would call shared_from_this, which throws during destruction.
    if (textinput_detail::isAttached(this)) textinput_detail::detach(this);
}

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float fontSize) {
    auto f = create();
    f->setFontName(font);
    f->setFontSize(fontSize);
    f->setPlaceHolder(placeholder);
    return f;
}

std::size_t TextField::getStringLength() const { return utf8::length(text_); }

void TextField::setString(const std::string& text) {
    text_ = utf8::sanitize(text);
    // Cutting follows sanitizing, so dropped bytes don't use up the limit.
    if (maxLengthEnabled_) text_ = utf8::truncate(text_, maxLength_);
    updateLabel();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    updateLabel();
}

void TextField::setPlaceHolderColor(Color3B c) {
    placeholderColor_ = c;
    updateLabel();
}

void TextField::setTextColor(Color3B c) {
    textColor_ = c;
    updateLabel();
}

void TextField::setFontName(const std::string& font) {
    label_->setFontName(font);
    updateLabel();
}

void TextField::setFontSize(float size) {
    label_->setFontSize(size);
    updateLabel();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    setString(text_);
}

void TextField::setMaxLength(std::size_t n) {
    maxLength_ = n;
    if (n > 0) maxLengthEnabled_ = true;
    // Setting the text again cuts what is already there to the new limit. An n of 0 leaves the
    // flag alone, and a limit that is already on then leaves room for no characters.
    setString(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    updateLabel();
}

void TextField::setPasswordStyleText(const std::string& mask) {
    std::string m = utf8::truncate(utf8::sanitize(mask), 1);
    // A mask with no well-formed character keeps the previous one; "ab" gives "a".
    if (!m.empty()) mask_ = m;
    updateLabel();
}

void TextField::updateLabel() {
    if (text_.empty()) {
        label_->setString(placeholder_);
        label_->setColor(placeholderColor_);
    } else if (password_) {
        std::string shown;
        // Counts code points, not bytes: "hé" takes three bytes but shows two masks.
        for (std::size_t i = 0, n = utf8::length(text_); i < n; ++i) shown += mask_;
        label_->setString(shown);
        label_->setColor(textColor_);
    } else {
        label_->setString(text_);
        label_->setColor(textColor_);
    }
    if (ignoreSize_)
        Widget::setContentSize(label_->getContentSize());
    else
        onSizeChanged();
}

void TextField::onSizeChanged() {
    Size s = getContentSize();
    label_->setPosition(s.width / 2, s.height / 2);
    refreshCaret();
}

void TextField::refreshCaret() {
    if (!caret_) return;
    bool on = isAttachedWithIME() && isRunning();
    // The blink timer is touched only when the state flips; calls made while typing just move the
    // caret and make it visible.
    if (on != caretOn_) {
        caretOn_ = on;
        unschedule("caret");
        if (on) schedule([this](float) { caret_->setVisible(!caret_->isVisible()); }, kCaretBlinkSeconds, "caret");
    }
    // Every change puts the caret back on, so it never vanishes while the player types.
    caret_->setVisible(on);
    if (!on) return;
    // The label is centred in the field: the text ends half its width right of the centre; an empty
    // field's caret stands at the start of the placeholder.
    Size s = getContentSize();
    static_cast<LayerColor*>(caret_.get())->setColor4B({textColor_.r, textColor_.g, textColor_.b, 255});
    const auto& lines = label_->getLines();
    if (getWrapWidth() > 0 && lines.size() > 1) {
        // Wrapped: the caret ends the last line, each line centred in the box.
        float lineH = label_->getLineHeight();
        float lastW = getTextMeasurer().measureWidth(lines.back(), label_->getFontName(), label_->getFontSize());
        // With a field 100 high, a label 60 high and three lines of 20, top is 80 and bottom is
        // 20, so the caret spans the last line from its lower edge.
        float top = s.height / 2 + label_->getContentSize().height / 2;
        float bottom = top - lineH * float(lines.size());
        caret_->setContentSize({2, lineH});
        caret_->setPosition(s.width / 2 + lastW / 2, bottom);
        return;
    }
    float half = label_->getContentSize().width / 2;
    float x = s.width / 2 + (text_.empty() ? -half : half) + 1;
    // The font size is the least height, so that a label without text still gets a full caret; the
    // field's height, if it has one, is the cap. Font size 20, label 24 and field 22 give 22.
    float h = std::max(label_->getFontSize(), label_->getContentSize().height);
    if (s.height > 0) h = std::min(h, s.height);
    caret_->setContentSize({2, h});
    caret_->setPosition(x - 1, s.height / 2 - h / 2);
}

void TextField::setWrapWidth(float width) {
    label_->setDimensions({std::max(0.0f, width), 0});
    // refreshCaret computes the end of the last line as if each line were centred, so this
    // alignment has to stay.
    label_->setHorizontalAlignment(TextHAlignment::Center);
    updateLabel();
}

void TextField::attachWithIME() {
    if (isAttachedWithIME()) return;
    textinput_detail::attach(this);
    // Runs after attach, whose result it reads, and before the event, so that the listener finds
    // the caret already shown.
    refreshCaret();
    emitEvent(TextFieldEventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!isAttachedWithIME()) return;
    textinput_detail::detach(this);
    refreshCaret();
    emitEvent(TextFieldEventType::DETACH_WITH_IME);
}

bool TextField::isAttachedWithIME() const { return textinput_detail::isAttached(this); }

// Adds text up to the first line break and drops the rest. With a limit of 5 and four characters
// present, "xy\nz" adds "x", raises INSERT_TEXT and then detaches. If nothing fits there is no
// INSERT_TEXT, but a line break still ends the typing.
void TextField::insertText(const std::string& utf8Text) {
    std::string in = utf8::sanitize(utf8Text);
    bool ends = false;
    if (auto nl = in.find_first_of("\r\n"); nl != std::string::npos) {
        in.erase(nl);
        ends = true;
    }
    if (maxLengthEnabled_) {
        std::size_t have = utf8::length(text_);
        in = have >= maxLength_ ? std::string() : utf8::truncate(in, maxLength_ - have);
    }
    if (!in.empty()) {
        text_ += in;
        updateLabel();
        emitEvent(TextFieldEventType::INSERT_TEXT);
    }
    if (ends) detachWithIME();
}

void TextField::deleteBackward() {
    // With nothing removed, the label stays as it is and no event is raised.
    if (!utf8::popBack(text_)) return;
    updateLabel();
    emitEvent(TextFieldEventType::DELETE_BACKWARD);
}

void TextField::onExit() {
    // A field that leaves the stage stops taking typed text.
    if (isAttachedWithIME()) textinput_detail::detach(this);
    Widget::onExit();
    refreshCaret();
}

void TextField::emitEvent(TextFieldEventType type) {
    if (!eventCallback_) return;
    // Holds the field and a copy of the callback for the length of the call, in case the listener
    // drops the field or sets another listener.
    auto keep = shared_from_this();
    auto cb = eventCallback_;
    guard("text field event", [&] { cb(this, type); });
}

void TextField::copySpecialProperties(const Widget& from) {
    auto* f = dynamic_cast<const TextField*>(&from);
    if (!f) return;
    label_->setFontName(f->label_->getFontName());
    label_->setFontSize(f->label_->getFontSize());
    label_->setDimensions(f->label_->getDimensions());
    label_->setHorizontalAlignment(f->label_->getHorizontalAlignment());
    placeholder_ = f->placeholder_;
    mask_ = f->mask_;
    textColor_ = f->textColor_;
    placeholderColor_ = f->placeholderColor_;
    maxLengthEnabled_ = f->maxLengthEnabled_;
    maxLength_ = f->maxLength_;
    password_ = f->password_;
    eventCallback_ = f->eventCallback_;
    // Comes last, because it applies the copied limit and redraws with the copied mask, colours
    // and password mode. The attachment is not copied, so a clone doesn't take over the typing.
    setString(f->text_);
}

}  // namespace host::ui
