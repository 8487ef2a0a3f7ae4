/*
 * Draws a button from three image slots and a title label. Loading art or changing the size, press
 * state, scale9 or zoom leads to updateLook, which picks the visible frame, fits the frames to the
 * current size and applies the press zoom. Loading the normal frame may also set the button's
 * size, so loadTextures takes it first.
 */
#include "host/ui/Button.h"

#include "host/ui/Text.h"

namespace host::ui {

Button::Button() : title_(Label::create()) {
    title_->setFontSize(kDefaultFontSize);
    title_->setAnchorPoint({0.5f, 0.5f});
    // The title goes above the frames, which sit at the renderer order plus 0 to 2.
    Node::addChild(title_, kRendererZOrder + 10);
    setTouchEnabled(true);
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_.load(name, type);
    // With scale9, a size set by hand or an empty name, the art must not resize the button, so it
    // is only redrawn.
    if (ignoreSize_ && !scale9_ && !normal_.empty())
        Widget::setContentSize(normal_.getImageSize());
    else
        updateLook();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_.load(name, type);
    updateLook();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_.load(name, type);
    updateLook();
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (auto* s : {&normal_, &pressed_, &disabled_}) s->setScale9(enabled, capInsets_);
    // Turning scale9 off later does not bring ignoreSize_ back: the plain sprites are then
    // stretched to the button's size.
    if (enabled) ignoreSize_ = false;
    updateLook();
}

void Button::setColor(Color3B c) {
    Widget::setColor(c);
    for (ImageSlot* frame : {&normal_, &pressed_, &disabled_}) frame->setColor(c);
}

void Button::setCapInsets(Rect capInsets) {
    capInsets_ = capInsets;
    for (auto* s : {&normal_, &pressed_, &disabled_}) s->setScale9(scale9_, capInsets);
    // Changed insets make the slots build new nodes, which lack the visibility and zoom chosen
    // earlier; updateLook applies them again.
    updateLook();
}

void Button::setTitleText(const std::string& text) { title_->setString(text); }
void Button::setTitleFontSize(float size) { title_->setFontSize(size); }
void Button::setTitleFontName(const std::string& font) { title_->setFontName(font); }

void Button::setPressedActionEnabled(bool enabled) {
    pressedAction_ = enabled;
    updateLook();
}

void Button::setZoomScale(float scale) {
    zoom_ = scale;
    updateLook();
}

Button::State Button::getDisplayedState() const {
    // Not being bright wins over a press.
    if (!bright_) return State::DISABLED;
    return highlighted_ ? State::PRESSED : State::NORMAL;
}

void Button::onSizeChanged() { updateLook(); }
void Button::onPressStateChanged() { updateLook(); }

void Button::updateLook() {
    Size s = getContentSize();
    bool stretch = scale9_ || !ignoreSize_;
    State st = getDisplayedState();
    ImageSlot* shown = &normal_;
    if (st == State::PRESSED && !pressed_.empty()) shown = &pressed_;
    if (st == State::DISABLED && !disabled_.empty()) shown = &disabled_;
    // The zoom also applies when there is no pressed frame and the normal one stands in.
    float zoom = st == State::PRESSED && pressedAction_ ? 1 + zoom_ : 1;
    for (auto* slot : {&normal_, &pressed_, &disabled_}) {
        slot->fit(s, stretch);
        slot->setVisible(slot == shown);
        // fit has just set the scale afresh, so the zoom does not pile up: a sprite stretched to 2
        // is drawn at 2.2 with a zoom scale of 0.1.
        if (Node* n = slot->getNode(); n && zoom != 1) n->setScale(n->getScaleX() * zoom, n->getScaleY() * zoom);
    }
    title_->setPosition(s.width / 2, s.height / 2);
    title_->setScale(zoom);
}

void Button::copySpecialProperties(const Widget& from) {
    auto* b = dynamic_cast<const Button*>(&from);
    if (!b) return;
    scale9_ = b->scale9_;
    capInsets_ = b->capInsets_;
    // Scale9 and insets go in before the names, so that each load builds the right kind of node.
    for (auto* s : {&normal_, &pressed_, &disabled_}) s->setScale9(scale9_, capInsets_);
    normal_.load(b->normal_.getName(), b->normal_.getResType());
    pressed_.load(b->pressed_.getName(), b->pressed_.getResType());
    disabled_.load(b->disabled_.getName(), b->disabled_.getResType());
    title_->setFontName(b->getTitleFontName());
    title_->setFontSize(b->getTitleFontSize());
    title_->setColor(b->getTitleColor());
    title_->setString(b->getTitleText());
    pressedAction_ = b->pressedAction_;
    zoom_ = b->zoom_;
}

}  // namespace host::ui
