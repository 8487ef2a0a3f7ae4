/*
 * Builds the duel form in code, without a layout file, and hands its contents to
 * duel::PrintResult. The constructor builds everything once; each input box is kept in boxes_ at
 * its tag minus one, so tag order is also the order of the texts the duel receives. A press of the
 * button gathers the texts, runs the duels with the layer's own generator and pops up a message if
 * they are refused.
 */
#include "game/ui/TestFightUI/testFightLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/fight/duel.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/LayerColor.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

constexpr const char* kLabels[] = {"生命：", "攻击：", "防御：", "速度：", "命中：", "闪避：", "暴击："};

}  // namespace

testFightLayer::testFightLayer() {
    setName("testFightLayer");
    initView();
}

void testFightLayer::initView() {
    // The duel entry's scene loads nothing before this screen: its boxes and button come from these.
    rmgr::loadSpriteFramesWithFile("Image/Login/OutputDengluUI.plist", true);
    rmgr::loadSpriteFramesWithFile("Image/Common/OutputCommon_01.plist", true);
    auto area = kit::visibleArea();
    auto back = host::LayerColor::create({28, 30, 40, 255}, area.size.width, area.size.height);
    back->setPosition(area.origin);
    addChild(back);
    group_ = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    addChild(group_);
    auto box = [&](int tag, host::Vec2 at) {
        auto frame = host::ui::ImageView::create("ui_dl_mmsr_db.png", host::ui::TextureResType::PLIST);
        frame->setScale9Enabled(true);
        // Without this the frame would take its image's size and the size set below would not
        // hold.
        frame->ignoreContentAdaptWithSize(false);
        frame->setSize({110, 56});
        frame->setPosition(at);
        group_->addWidget(frame);
        auto field = host::ui::TextField::create("0", "", 20);
        field->setTag(tag);
        field->ignoreContentAdaptWithSize(false);
        field->setSize({100, 60});
        field->setMaxLengthEnabled(true);
        field->setMaxLength(32);
        field->setTouchEnabled(true);
        field->setPosition(at);
        group_->addWidget(field);
        // The slot is filled without a range check, so tags passed here must stay within 1 to
        // kBoxCount.
        boxes_[std::size_t(tag - 1)] = field;
    };
    auto label = [&](int tag, const char* text, host::Vec2 at) {
        auto l = host::ui::Text::create(text, "", 22);
        l->setTag(kLabelBase + tag);
        // Anchored at its right middle, the label ends 62 units left of the box's centre, 7 clear
        // of the 110-wide frame's edge.
        l->setAnchorPoint({1, 0.5f});
        l->setPosition(at);
        group_->addWidget(l);
    };
    // Two columns of seven, the right fighter's 300 units right of the left one's; rows from the top.
    float left = area.origin.x + 260, top = area.origin.y + area.size.height - 60;
    for (int row = 0; row < 7; ++row) {
        float y = top - 66 * float(row);
        for (int side = 0; side < 2; ++side) {
            // Tags 1 to 7 are the left fighter's and 8 to 14 the right one's: row 2 on side 1
            // gives 1 + 2 + 7 = 10.
            int tag = 1 + row + 7 * side;
            float x = left + 300 * float(side);
            label(tag, kLabels[row], {x - 62, y});
            box(tag, {x, y});
        }
    }
    // The miss factor, the critical factor and the number of duels, unlabelled, top to bottom.
    for (int i = 0; i < 3; ++i) {
        // Tags 15, 16 and 17 go on from the columns' last tag, 14.
        int tag = kMissFactorTag + i;
        box(tag, {area.origin.x + area.size.width - 140, top - 180 * float(i)});
    }
    auto fight =
        host::ui::Button::create("ui_botton_01_a.png", "ui_botton_01_b.png", "", host::ui::TextureResType::PLIST);
    fight->setTag(kFightTag);
    fight->setScale9Enabled(true);
    fight->setSize({200, 80});
    fight->setTitleText("战斗");
    fight->setTitleFontSize(40);
    fight->setPosition({area.centre().x, area.origin.y + 90});
    kit::pressable(fight, [this] {
        if (!PrintResult()) smgr::OpenPopBar(kRefusedText);
    });
    group_->addWidget(fight);
}

host::ui::TextField* testFightLayer::box(int tag) const {
    // Tags count from 1 and the array from 0; a tag outside 1 to 17 gives null.
    return tag >= 1 && tag <= kBoxCount ? boxes_[std::size_t(tag - 1)].get() : nullptr;
}

std::array<std::string, testFightLayer::kBoxCount> testFightLayer::boxTexts() const {
    std::array<std::string, kBoxCount> texts;
    for (int tag = 1; tag <= kBoxCount; ++tag)
        if (auto* b = box(tag)) texts[std::size_t(tag - 1)] = b->getString();
    return texts;
}

// The generator is seeded once per layer and the same one is passed to each run.
bool testFightLayer::PrintResult() { return duel::PrintResult(boxTexts(), rng_); }
