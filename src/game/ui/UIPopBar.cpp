#include "game/ui/UIPopBar.h"

#include "game/ui/kit/Screen.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

UIPopBar::UIPopBar(std::string text) : stringValue(std::move(text)) {
    setName("UIPopBar");
    const auto [origin, vs] = kit::visibleArea();

    // Plain widgets outside a touch group: nothing here registers for touches.
    frame_ = host::ui::ImageView::create("Image/ui_tskuang.png");
    frame_->setScale9Enabled(true);
    frame_->setSize({kFrameWidth, kFrameHeight});
    frame_->setTag(kFrameTag);
    frame_->setPosition(origin.x + vs.width / 2, origin.y + vs.height / 2 + kAboveCentre);
    addChild(frame_);

    label_ = host::ui::Text::create("", "", kFontSize);
    label_->setTag(kLabelTag);
    frame_->addChild(label_);
    PopWithString();
}

void UIPopBar::PopWithString() {
    label_->setString(stringValue);
    if (label_->getContentSize().width + kTextMargin > kFrameWidth) frame_->setSize({kWideFrameWidth, kFrameHeight});
    host::Size fs = frame_->getContentSize();
    label_->setPosition(fs.width / 2, fs.height / 2);

    frame_->stopAllActions();
    frame_->setScale(kStartScale);
    // The removal ends the frame's sequence, so taking the toast away early cancels it.
    frame_->runAction(
        host::Sequence::create(host::ScaleTo::create(kStepTime, 1.1f), host::ScaleTo::create(kStepTime, 0.95f),
                               host::ScaleTo::create(kStepTime, 1.05f), host::ScaleTo::create(kStepTime, 1.0f),
                               host::DelayTime::create(kHoldTime),
                               host::CallFunc::create(std::function<void(host::Node*)>([](host::Node* frame) {
                                   if (auto* layer = frame->getParent()) layer->removeFromParent();
                               }))));
}
