/*
 * Draws a check box from five image slots and toggles it on a tap. Loading, size, press and
 * selection changes lead to updateLook, which shows at most one background and one cross. onTapped
 * goes through setSelectedState first and then calls the listener.
 */
#include "host/ui/CheckBox.h"

#include "host/ErrorBoundary.h"

namespace host::ui {

CheckBox::CheckBox() { setTouchEnabled(true); }

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    background_.load(background, type);
    backgroundSelected_.load(backgroundSelected, type);
    cross_.load(cross, type);
    backgroundDisabled_.load(backgroundDisabled, type);
    crossDisabled_.load(crossDisabled, type);
    // Only the plain background gives the box its size; the other images are fitted to it.
    if (ignoreSize_ && !background_.empty())
        Widget::setContentSize(background_.getImageSize());
    else
        updateLook();
}

void CheckBox::setSelectedState(bool selected) {
    selected_ = selected;
    updateLook();
}

bool CheckBox::isCrossShown() const {
    // This asks the drawn nodes, not selected_: a selected box with no cross image loaded answers
    // false.
    for (auto* s : {&cross_, &crossDisabled_})
        if (Node* n = s->getNode(); n && n->isVisible()) return true;
    return false;
}

void CheckBox::updateLook() {
    Size s = getContentSize();
    bool stretch = !ignoreSize_;
    const ImageSlot* bg = &background_;
    if (!bright_ && !backgroundDisabled_.empty()) bg = &backgroundDisabled_;
    if (bright_ && highlighted_ && !backgroundSelected_.empty()) bg = &backgroundSelected_;
    // Without a disabled cross the normal one stays in use while the box is not bright.
    const ImageSlot* cross = !bright_ && !crossDisabled_.empty() ? &crossDisabled_ : &cross_;
    for (auto* slot : {&background_, &backgroundSelected_, &backgroundDisabled_, &cross_, &crossDisabled_}) {
        slot->fit(s, stretch);
        bool isCross = slot == &cross_ || slot == &crossDisabled_;
        slot->setVisible(isCross ? (selected_ && slot == cross) : slot == bg);
    }
}

void CheckBox::onTapped() {
    setSelectedState(!selected_);
    if (!eventCallback_) return;
    // The listener may drop the last outside reference to the box or replace the callback. The
    // shared pointer and the copied function keep both alive until the call returns;
    // shared_from_this needs a box owned by a shared_ptr, as create() makes it.
    auto keep = shared_from_this();
    auto cb = eventCallback_;
    auto type = selected_ ? CheckBoxEventType::SELECTED : CheckBoxEventType::UNSELECTED;
    guard("check box event", [&] { cb(this, type); });
}

void CheckBox::copySpecialProperties(const Widget& from) {
    auto* c = dynamic_cast<const CheckBox*>(&from);
    if (!c) return;
    auto copy = [](ImageSlot& to, const ImageSlot& src) { to.load(src.getName(), src.getResType()); };
    copy(background_, c->background_);
    copy(backgroundSelected_, c->backgroundSelected_);
    copy(backgroundDisabled_, c->backgroundDisabled_);
    copy(cross_, c->cross_);
    copy(crossDisabled_, c->crossDisabled_);
    selected_ = c->selected_;
    eventCallback_ = c->eventCallback_;
}

}  // namespace host::ui
