/*
 * Builds the notice board in the constructor: the notice list is folded into one string, drawn as
 * labels in a scroll view, and the first label is restyled as the heading. Entering the scene
 * hides the top menu. Leaving it, by whatever route, raises g_Event_LoginIn_Success, on which a
 * registered ServerListLayer asks for its list.
 */
#include "game/ui/Login/PostUI.h"

#include "game/common/toolNode.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/Director.h"
#include "host/Label.h"
#include "host/LayerColor.h"
#include "host/ui/ScrollView.h"

namespace {
constexpr float kHeadingSize = 28;
const host::Color3B kBodyColour{214, 214, 189};
const host::Color3B kHeadingColour{245, 240, 0};
}  // namespace

postLayer::postLayer() : postLayer(netmgr::getPostList()) {}

postLayer::postLayer(const std::vector<std::string>& notices) {
    setName("postLayer");
    init(notices);
    swallowAllTouches(LayerPriority::NORMAL_UI_PRIORITY);
}

std::string postLayer::noticeText(const std::vector<std::string>& notices) {
    std::string text;
    int appended = 0;
    // Entries at even indices are passed over, so {a, b, c, d} gives "b||", then "d||" and, as the
    // second one appended, "||||" more: "b||d||||||". A list of fewer than two entries gives an
    // empty text.
    for (std::size_t i = 1; i < notices.size(); i += 2) {
        text += notices[i] + "||";
        if (++appended % 2 == 0) text += "||||";
    }
    return text;
}

void postLayer::init(const std::vector<std::string>& notices) {
    auto root = kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY));
    // Having read the notices, Return or Escape closes the board as its button does.
    if (auto button = onTap(kCloseTag, [this] { close(); })) host::ui::setKeyButtons(*this, button, button);
    auto scroll = host::ui::seekWidgetByTag<host::ui::ScrollView>(root, kScrollTag);
    if (!scroll) return;
    tool::drawTextInScroll(scroll.get(), noticeText(notices), kBodyColour);
    // The first paragraph is the heading.
    if (auto heading = dynamic_cast<host::Label*>(scroll->getInnerContainer()->getChildByTag(1).get())) {
        heading->setColor(kHeadingColour);
        heading->setFontSize(kHeadingSize);
        heading->setHorizontalAlignment(host::TextHAlignment::Center);
    }
    scroll->jumpToTop();
}

void postLayer::onEnter() {
    host::Layer::onEnter();
    smgr::setTopMenuVisible(false);
}

void postLayer::onExit() {
    host::Layer::onExit();
    // Raised after the base class has finished leaving, so the listeners run last.
    eventmgr::dispatchEvent(g_Event_LoginIn_Success, 0);
}
