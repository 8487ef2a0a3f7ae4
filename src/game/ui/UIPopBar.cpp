/*
 * Loads the toast's layout, fits the frame to the text and runs one sequence on the frame that
 * pops it in, holds it and then removes the whole layer. The constructor starts this itself,
 * before the layer has a parent. The label is optional: without it the frame still plays and
 * leaves after 4 * 0.09 + 1.5 = 1.86 seconds.
 */
#include "game/ui/UIPopBar.h"

#include "game/common/log.h"
#include "game/ui/kit/Panel.h"
#include "host/actions/Actions.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"

UIPopBar::UIPopBar(std::string text) : stringValue(std::move(text)) {
    setName("UIPopBar");
    // The layout's widgets stand outside a touch group: nothing here registers for touches.
    frame_ = host::ui::LayoutReader::load(kLayoutFile);
    kit::placeCentred(*frame_, {0, kAboveCentre});
    addChild(frame_);
    label_ = std::dynamic_pointer_cast<host::ui::Text>(host::ui::seekWidgetByTag(frame_, kLabelTag));
    if (!label_) Log::warn("UIPopBar: no label in", kLayoutFile);
    PopWithString();
}

void UIPopBar::PopWithString() {
    if (label_) {
        label_->setString(stringValue);
        host::Size fs = frame_->getContentSize();
        // In a frame 400 wide, a label of 330 needs 410 with its margin, so the frame goes to 630.
        if (label_->getContentSize().width + kTextMargin > fs.width) frame_->setSize({kWideFrameWidth, fs.height});
        fs = frame_->getContentSize();
        label_->setPosition(fs.width / 2, fs.height / 2);
    }

    // A repeated call restarts the toast; an older sequence left running would remove it early.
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
