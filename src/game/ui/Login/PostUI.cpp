#include "game/ui/Login/PostUI.h"

#include <algorithm>

#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Login/LoginWidgets.h"
#include "host/Director.h"
#include "host/LayerColor.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {
constexpr float kBodySize = 22, kHeadingSize = 28, kGap = 8;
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

std::vector<std::string> postLayer::paragraphs(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("||", start)) != std::string::npos; start = at + 2)
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

void postLayer::init(const std::vector<std::string>& notices) {
    group_ = loginui::addDimmedGroup(*this, LayerPriority::NORMAL_UI_PRIORITY);
    auto root = loginui::addCentredLayout(*group_, kLayoutFile);

    if (auto close = group_->getWidgetByTag(kCloseTag)) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType type) {
            if (!loginui::pressed(w, type)) return;
            auto keep = shared_from_this();
            removeFromParent();
        });
    }
    auto scroll = host::ui::seekWidgetByTag<host::ui::ScrollView>(root, kScrollTag);
    if (!scroll) return;
    // One label a paragraph, top to bottom; the first is the heading.
    auto pieces = paragraphs(noticeText(notices));
    float width = scroll->getContentSize().width - 20;
    std::vector<host::ui::TextPtr> labels;
    float total = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        bool heading = i == 0;
        auto t = host::ui::Text::create(pieces[i], "", heading ? kHeadingSize : kBodySize);
        t->setTextAreaSize({width, 0});
        t->setTextHorizontalAlignment(heading ? host::TextHAlignment::Center : host::TextHAlignment::Left);
        t->setColor(heading ? kHeadingColour : kBodyColour);
        t->setTag(kParagraphBase + int(i));
        float h = std::max(t->getContentSize().height, heading ? kHeadingSize : kBodySize);
        total += h + kGap;
        labels.push_back(t);
    }
    host::Size view = scroll->getContentSize();
    float height = std::max(view.height, total);
    scroll->setInnerContainerSize({view.width, height});
    float y = height;
    for (auto& t : labels) {
        float h = std::max(t->getContentSize().height, t->getFontSize());
        t->setAnchorPoint({0.5f, 1});
        t->setPosition(view.width / 2, y);
        y -= h + kGap;
        scroll->addChild(t);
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
