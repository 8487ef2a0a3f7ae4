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

postLayer::postLayer(std::vector<std::string> notices) {
    setName("postLayer");
    init(notices);
    swallowAllTouches(LayerPriority::NORMAL_UI_PRIORITY);
}

std::string postLayer::noticeText(const std::vector<std::string>& notices) {
    std::string text;
    int appended = 0;
    for (std::size_t i = 1; i < notices.size(); i += 2) {
        text += notices[i] + "||";
        if (++appended % 2 == 0) text += "||||";
    }
    return text;
}

void postLayer::init(const std::vector<std::string>& notices) {
    group_ = kit::addDimmedGroup(*this, LayerPriority::NORMAL_UI_PRIORITY);
    auto root = kit::readableCaptions(kit::addCentredLayout(*group_, kLayoutFile));

    if (auto close = group_->getWidgetByTag(kCloseTag)) {
        // Having read the notices, Return or Escape closes the board as its button does.
        host::ui::setKeyButtons(*this, close, close);
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType type) {
            if (!kit::pressed(w, type)) return;
            auto keep = shared_from_this();
            removeFromParent();
        });
    }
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
    eventmgr::dispatchEvent(g_Event_LoginIn_Success, 0);
}
