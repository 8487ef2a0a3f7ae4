/*
 * Fills the widgets of a friends layout from plain values: portrait, level digits, name and VIP
 * digits. Widgets the layout lacks are created on the first fill and found again by tag on later
 * ones, so one row or card can be filled repeatedly. fillPerson finds the head frame and hands it
 * to fillHead, then draws the name and the VIP digits itself. A missing frame, holder or plate
 * leaves just its own part undrawn.
 */
#include "game/ui/Friend/FriendWidgets.h"

#include "game/base/player.h"
#include "game/mgr/resourceManager.h"
#include "game/ui/kit/FitLabel.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"

namespace friendWidgets {
namespace {

using host::ui::WidgetPtr;

constexpr int kHeadFrameTag = 401, kNameHolderTag = 402, kVipPlateTag = 403, kLevelTag = 407, kHeadTag = 413,
              kNameTag = 414, kVipTag = 415;
constexpr float kNameFontSize = 24, kVipScale = 0.6f;
constexpr host::Color3B kNameColour{255, 236, 190};

WidgetPtr child(const WidgetPtr& parent, int tag) { return parent ? host::ui::seekWidgetByTag(parent, tag) : nullptr; }

// The child of that tag, made by make the first time.
template <class Make>
WidgetPtr ensure(const WidgetPtr& parent, int tag, int z, Make make) {
    // Looks among direct children only. Reusing the tagged one keeps a refill from stacking a
    // second widget over the first.
    if (auto w = parent->getChildByTag(tag)) return std::dynamic_pointer_cast<host::ui::Widget>(w);
    WidgetPtr w = make();
    w->setTag(tag);
    parent->addChild(w, z);
    return w;
}

}  // namespace

void loadSheets() {
    // The friends' own sheet, the heads, and the hero tiles' frames, portraits and stars.
    for (const char* sheet : {"Image/Game/Friend/OutputHaoyouUI.plist", "Image/Icon/Icon/OutputIconHead_02.plist",
                              "Image/Game/Fellow/OutputJueseUI_01.plist"})
        rmgr::loadSpriteFramesWithFile(sheet, false);
}

void fillHead(const WidgetPtr& frame, std::int64_t headId, int level, LevelAt at) {
    if (!frame) return;
    auto size = frame->getContentSize();
    auto head = std::dynamic_pointer_cast<host::ui::ImageView>(
        ensure(frame, kHeadTag, 1, [] { return host::ui::ImageView::create(); }));
    head->loadTexture(player::getHeadIconPathByIconId(headId), host::ui::TextureResType::PLIST);
    // The adaptation to the texture's own size is switched off before the size is set, so the
    // portrait takes the size given here: a 100 by 100 frame gets an 88 by 88 head, centred with a
    // border of 6.
    head->ignoreContentAdaptWithSize(false);
    head->setContentSize({size.width - 12, size.height - 12});
    head->setPosition(size.width / 2, size.height / 2);
    auto digits = ensure(frame, kLevelTag, 3, [] { return host::ui::TextAtlas::create("0", kLevelFont, 15, 20, "0"); });
    kit::setLabelText(*digits, std::to_string(level));
    bool top = at == LevelAt::TopRight;
    // The anchor is the corner the digits hang from, so a longer number grows to the left and
    // stays 6 units inside the frame's right edge.
    digits->setAnchorPoint({1, top ? 1.0f : 0.0f});
    digits->setPosition(size.width - 6, top ? size.height - 6 : 6);
}

void fillPerson(const WidgetPtr& row, std::int64_t headId, int level, const std::string& name, int vipLvl, LevelAt at) {
    fillHead(child(row, kHeadFrameTag), headId, level, at);
    auto holder = child(row, kNameHolderTag);
    if (!holder) return;
    auto label = ensure(holder, kNameTag, 1, [] { return host::ui::Text::create("", "", kNameFontSize); });
    label->setAnchorPoint({0, 0.5f});
    label->setColor(kNameColour);
    label->setPosition(0, holder->getContentSize().height * 0.72f);
    kit::setFittingText(*label, name, {holder->getContentSize().width, 0});
    auto plate = child(holder, kVipPlateTag);
    // A layout without the plate still gets its head, level and name.
    if (!plate) return;
    auto vip = ensure(plate, kVipTag, 1, [] { return host::ui::TextAtlas::create("0", kVipFont, 31, 39, "0"); });
    kit::setLabelText(*vip, std::to_string(vipLvl));
    vip->setScale(kVipScale);
    vip->setAnchorPoint({0, 0.5f});
    vip->setPosition(plate->getContentSize().width * 0.62f, plate->getContentSize().height / 2);
}

}  // namespace friendWidgets
