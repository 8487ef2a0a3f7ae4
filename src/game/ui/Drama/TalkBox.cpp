/*
 * Builds the talk box once, hidden, and refills it for each line. The box is the parent of the
 * plate, the line text and the portrait, and the name sits on the plate, so moving, hiding or
 * mirroring the box carries them all. show() replaces the portrait and updates the rest in place.
 */
#include "game/ui/Drama/TalkBox.h"

#include "game/mgr/resourceManager.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Screen.h"

namespace talkBox {

namespace {
using host::ui::TextureResType;
constexpr const char* kGuideSheet = "Image/Game/Guide/OutputYingdaoUI.plist";
constexpr const char* kHeadSheet = "Image/Icon/Icon/OutputIconHead_02.plist";
constexpr const char* kBackdrop = "Image/Game/Guide/ui_yindao_bd.png";
}  // namespace

host::NodePtr backdrop() {
    auto area = kit::visibleArea();
    auto dim = host::ui::ImageView::create(kBackdrop);
    // Without this the widget would keep the texture's own size and ignore the size set next.
    dim->ignoreContentAdaptWithSize(false);
    dim->setContentSize(area.size);
    dim->setPosition(area.centre());
    return dim;
}

TalkBox::TalkBox(host::Node& parent, int z) {
    // The sheets come first because the box, the plate and the portraits are looked up in them by
    // frame name.
    rmgr::loadSpriteFramesWithFile(kGuideSheet, false);
    rmgr::loadSpriteFramesWithFile(kHeadSheet, false);
    auto area = kit::visibleArea();
    box_ = host::ui::ImageView::create("ui_yindao_dhbd.png", TextureResType::PLIST);
    box_->setScale9Enabled(true);
    box_->ignoreContentAdaptWithSize(false);
    box_->setContentSize({kWidth, kHeight});
    box_->setTag(kBoxTag);
    box_->setPosition({area.centre().x, area.origin.y + kHeight / 2});
    plate_ = host::ui::ImageView::create("ui_yindao_dhbd2.png", TextureResType::PLIST);
    plate_->setTag(kPlateTag);
    plate_->setPosition(120, kHeight);
    box_->addChild(plate_, 2);
    name_ = host::ui::Text::create("", "", 23);
    name_->setTag(kNameTag);
    name_->setColor({0, 0, 0});
    host::Size ps = plate_->getContentSize();
    name_->setPosition(ps.width / 2, ps.height / 2);
    plate_->addChild(name_);
    line_ = host::ui::Text::create("", "", 25);
    line_->setTag(kLineTag);
    line_->setColor({68, 39, 23});
    // 691 wide in a box of 751 leaves 30 on each side, the same margin when mirrored.
    line_->setTextAreaSize({691, 92});
    line_->setTextHorizontalAlignment(host::TextHAlignment::Left);
    // Centred across the box, so that its area stays inside the box on either side.
    line_->setPosition(kWidth / 2, kHeight / 2 - 12);
    box_->addChild(line_, 2);
    kit::readableCaptions(box_);
    box_->setVisible(false);
    parent.addChild(box_, z);
}

// Null while no portrait is shown. The pointer is good only until the next show(), which removes
// the old portrait.
host::ui::ImageView* TalkBox::portrait() const {
    return dynamic_cast<host::ui::ImageView*>(box_->getChildByTag(kPortraitTag).get());
}

void TalkBox::show(const std::string& portrait, const std::string& name, const std::string& line, bool left) {
    box_->removeChildByTag(kPortraitTag);
    if (!portrait.empty()) {
        auto p = host::ui::ImageView::create(portrait, TextureResType::PLIST);
        p->setTag(kPortraitTag);
        p->setAnchorPoint({0.5f, 0});
        p->setScale(0.5f);
        p->setPosition(110, kHeight - 30);  // standing above the box's left edge
        // Drawn behind the box, whose top edge at 172 covers the portrait's lowest 30 units, as
        // its foot is at 142.
        box_->addChild(p, -1);
    }
    // The name is a child of the plate, so a name given without a portrait is not seen.
    plate_->setVisible(!portrait.empty());
    name_->setString(name);
    line_->setString(line);
    // A speaker on the right: the box is mirrored, its texts mirrored back so they read normally.
    box_->setScaleX(left ? 1 : -1);
    // Two mirrorings cancel out, but positions still flip: the plate at x 120 appears at 631. The
    // portrait is not turned back, so it faces the other way on the right.
    plate_->setScaleX(left ? 1 : -1);
    line_->setScaleX(left ? 1 : -1);
    box_->setVisible(true);
}

void TalkBox::setVisible(bool v) { box_->setVisible(v); }
bool TalkBox::isVisible() const { return box_->isVisible(); }

}  // namespace talkBox
