/*
 * Scrolls one marquee text at a time through a clipped strip. While the layer is on the scene, the
 * scroll event delivers a text to playText, which builds a box of coloured labels right of the
 * strip and moves it left with a single action. mainLayerMgr's scroll status is false while a text
 * runs and goes back to true when the action ends or the layer leaves.
 */
#include "game/ui/PopEffect/ScrollText.h"

#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/ui/kit/Screen.h"
#include "host/Scale9Sprite.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/Text.h"

scrollTextLayer::scrollTextLayer() {
    setName("scrollTextLayer");
    const auto [origin, vs] = kit::visibleArea();
    auto bg = host::Sprite::createWithSpriteFrameName(kBackground);
    host::Size strip = bg->getContentSize();
    bg->setPosition(origin.x + vs.width / 2, origin.y + vs.height - kBelowTop);
    addChild(bg);
    scroll_ = host::ui::ScrollView::create();
    scroll_->setDirection(host::ui::ScrollDirection::HORIZONTAL);
    scroll_->setSize(strip);
    scroll_->setClippingEnabled(true);
    scroll_->setTouchEnabled(false);
    scroll_->setPosition(0, 0);
    bg->addChild(scroll_);
}

void scrollTextLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_ScrollText_doScroll, this,
                            [this](const EventArgs& args) { playText(eventArg<std::string>(args, 0)); });
}

void scrollTextLayer::onExit() {
    // Leaving in mid-scroll may cut off the action that reports idle, so the status is reset here.
    mainLayerMgr::setScrollTextStatus(true);
    eventmgr::unregisterEvent(g_Event_ScrollText_doScroll, this);
    host::Layer::onExit();
}

void scrollTextLayer::playText(const std::string& text) {
    host::Size strip = scroll_->getContentSize();
    // A new text replaces one that is still scrolling; nothing is queued here.
    scroll_->removeAllChildren();
    auto box = host::Scale9Sprite::create(kContainerImage);
    float c = box->getContentSize().width;
    box->setContentSize({c, strip.height});
    box->setTag(kContainerTag);
    float x = 0;
    int i = 0;
    for (const auto& segment : mainLayerMgr::parseMarqueeText(text)) {
        auto label = host::ui::Text::create(segment.text, "", kFontSize);
        label->setColor(segment.color);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x, strip.height / 2);
        label->setTag(kFirstSegmentTag + i++);
        // Each label begins where the previous one ends, so x finishes as the width of the whole
        // text.
        x += label->getContentSize().width;
        box->addChild(label);
    }
    box->setPosition(strip.width + c / 2, strip.height / 2);
    scroll_->addChild(box);
    container_ = box;
    // The box is placed by its centre, so its left edge starts at the strip's right edge. With a
    // strip of 600, a box of 10 and a text of 400, the travel is 600 + 5 + 400 + 50 = 1055, or
    // 5.275 seconds at 200 points a second, and the text's right end stops 55 points past the
    // strip's left edge.
    travel_ = strip.width + c / 2 + x + kTrailing;
    mainLayerMgr::setScrollTextStatus(false);
    box->runAction(host::Sequence::create(host::MoveBy::create(travel_ / kSpeed, {-travel_, 0}),
                                          host::CallFunc::create([] { mainLayerMgr::setScrollTextStatus(true); })));
}
