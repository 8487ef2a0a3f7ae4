/*
 * Gives screens their shared opening, input and closing code. A derived screen calls one of the
 * show methods first, which sets group_ and root_; widget(), onTap() and an outside tap without a
 * panel read root_. Callbacks wrapped by guarded() depend on alive_, which close() and retire()
 * drop, so a late one finds the token expired and does nothing.
 */
#include "game/ui/kit/ScreenBase.h"

#include <algorithm>

#include "game/define/UILayerDefine.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FullScreen.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/PopUp.h"
#include "game/ui/kit/Screen.h"
#include "host/Sprite.h"

namespace kit {

host::NodePtr backdrop(const std::string& image, float over) {
    auto sprite = host::Sprite::create(image);
    VisibleArea area = visibleArea();
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(area.centre());
    host::Size s = sprite->getContentSize();
    // The larger ratio covers both directions: an image of 1000 by 500 on an area of 1200 by 800
    // gives max(1.2, 1.6) = 1.6, and over 1.2 makes it 1.92. An empty image keeps 1, avoiding a
    // division by zero.
    float cover = s.width > 0 && s.height > 0 ? std::max(area.size.width / s.width, area.size.height / s.height) : 1;
    sprite->setScale(cover * over);
    return sprite;
}

host::NodePtr addBackdrop(host::Node& layer, const std::string& image, float over) {
    auto sprite = backdrop(image, over);
    layer.addChild(sprite, -1);
    return sprite;
}

host::ui::WidgetPtr rowFrom(const host::ui::WidgetPtr& rowTemplate, int tag) {
    if (!rowTemplate) return nullptr;
    auto row = rowTemplate->clone();
    row->setVisible(true);
    row->setTag(tag);
    return row;
}

ScreenBase::ScreenBase() : alive_(std::make_shared<char>()) {}

void ScreenBase::close() {
    // Read before the reset below, which makes closed() true. After retire() this is already
    // false, so close() still removes the screen but skips onClosed().
    bool first = !closed();
    alive_.reset();
    // Removal may drop the last owner; this reference keeps the object valid for onClosed().
    auto keep = weak_from_this().lock();
    if (getParent()) removeFromParent();
    if (first) onClosed();
}

host::ui::WidgetPtr ScreenBase::showFullScreen(const std::string& layoutFile, const std::string& backdropImage,
                                               int priority, float backdropOver) {
    addBackdrop(*this, backdropImage, backdropOver);
    return showLayout(layoutFile, priority);
}

host::ui::WidgetPtr ScreenBase::showFullScreen(const std::string& layoutFile) {
    return showFullScreen(layoutFile, kBlurredBackdrop, LayerPriority::NORMAL_UI_PRIORITY, kBlurredBackdropOver);
}

host::ui::WidgetPtr ScreenBase::showLayout(const std::string& layoutFile, int priority) {
    group_ = host::ui::TouchGroup::create(priority);
    addChild(group_);
    root_ = readableCaptions(addCentredLayout(*group_, layoutFile));
    return root_;
}

host::ui::WidgetPtr ScreenBase::showPopUp(const std::string& layoutFile, int priority, int panelTag) {
    auto popUp = addPopUp(*this, layoutFile, priority, panelTag);
    group_ = popUp.group;
    root_ = popUp.root;
    return root_;
}

host::ui::WidgetPtr ScreenBase::widget(int tag) const {
    return root_ ? host::ui::seekWidgetByTag(root_, tag) : nullptr;
}

host::ui::WidgetPtr ScreenBase::onTap(int tag, std::function<void()> fn, const char* sound) {
    auto w = widget(tag);
    // Guarded: a tap that takes the screen off the scene finds it alive until its handler returns.
    if (w) pressable(w, guarded(std::move(fn)), sound);
    return w;
}

void ScreenBase::listen(const host::ui::WidgetPtr& w) {
    if (w) listen(*w);
}

void ScreenBase::listen(host::ui::Widget& w) {
    w.setTouchEnabled(true);
    w.addTouchEventListener(
        [this](host::ui::Widget* sender, host::ui::TouchEventType type) { onWidgetTouch(sender, type); });
}

void ScreenBase::onWidgetTouch(host::ui::Widget*, host::ui::TouchEventType) {}

void ScreenBase::closeOnTapOutside(const host::ui::WidgetPtr& panel, int priority) {
    // root_ is read now, not at the tap, so a call without a panel belongs after the layout is
    // shown.
    kit::closeOnTapOutside(*this, panel ? panel : root_, priority, guarded([this] { close(); }));
}

void ScreenBase::closeOnAnyTap(int priority, bool onBegan, std::function<bool(host::Vec2 at)> may) {
    auto phase = onBegan ? host::TouchPhase::Began : host::TouchPhase::Ended;
    auto shut = guarded([this] { close(); });
    registerScriptTouchHandler(
        [phase, shut, may = std::move(may)](host::TouchPhase p, host::Vec2 at) {
            // The predicate is asked in the closing phase alone; a refusal leaves the screen open,
            // yet the touch is still claimed.
            if (p == phase && (!may || may(at))) shut();
            return true;
        },
        priority, true);
    setTouchEnabled(true);
}

}  // namespace kit
