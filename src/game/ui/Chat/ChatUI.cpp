/*
 * Builds the chat screen, fills it from the chat manager's lists and sends typed lines. The
 * channel shown is the shared state: switchPanel sets it, and postOneChatItem and doSendMyText act
 * on whatever it is at that moment. Each channel has its own panel, home position, list of lines
 * and running height, all held at the same index. Drawing starts once the history request calls
 * back, and a paid line passes through a dialog before it is sent.
 */
#include "game/ui/Chat/ChatUI.h"

#include <string>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/define/socialLimits.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Chat/ChatView.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/PopUp.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using host::ui::WidgetPtr;

constexpr int kPriority = LayerPriority::NORMAL_UI_PRIORITY;
constexpr const char* kHeadSheet = "Image/Icon/Icon/OutputIconHead_02.plist";
constexpr const char* kInputFont = "fonts/arial.ttf";
constexpr float kLabelFontSize = 20;
constexpr float kMessageMargin = 12;
constexpr host::Vec2 kParked{-9999, -9999};

// Every channel other than world falls into the second slot.
std::size_t indexOf(int channel) { return channel == g_ChatType_World ? 0 : 1; }

// Null both for a missing widget and for one that is not a scroll view, so callers test only once.
host::ui::ScrollView* scrollOf(const WidgetPtr& w) { return dynamic_cast<host::ui::ScrollView*>(w.get()); }

// The line's label at the tag, made at the common size when the template lacks it.
WidgetPtr labelOf(const WidgetPtr& line, int tag) {
    if (auto w = host::ui::seekWidgetByTag(line, tag)) return w;
    auto label = host::ui::Text::create("", "", kLabelFontSize);
    label->setTag(tag);
    line->addChild(label);
    return label;
}

}  // namespace

chatLayer::chatLayer() {
    setName("chatLayer");
    // Loaded before any line asks for its head icon by frame name.
    rmgr::loadSpriteFramesWithFile(kHeadSheet, false);
    showPopUp(kLayoutFile, kPriority);
    onTap(kSendTag, [this] { doSendMyText(); });
    onTap(
        kCloseTag, [this] { close(); }, kit::kCloseSound);
    onTap(kWorldTabTag, [this] { switchPanel(kWorldPanelTag); });
    onTap(kFamilyTabTag, [this] { switchPanel(kFamilyPanelTag); });
    // The tabs' inner buttons only show the tab's state: a tap anywhere on a tab is the tab's.
    for (int tab : {kWorldTabTag, kFamilyTabTag})
        if (auto t = widget(tab))
            if (auto inner = host::ui::seekWidgetByTag(t, kTabInnerTag)) inner->setTouchEnabled(false);
    template_ = widget(kLineTemplateTag);
    if (template_) template_->setVisible(false);
    // The home positions must be read before the first switchPanel below, which moves the hidden
    // panel away; read later, that panel's home would be the parked spot.
    for (int tag : {kWorldPanelTag, kFamilyPanelTag}) {
        auto i = std::size_t(tag - kWorldPanelTag);
        panels_[i] = widget(tag);
        if (panels_[i]) homes_[i] = panels_[i]->getPosition();
    }
    if (!template_ || !scrollOf(panels_[0]) || !scrollOf(panels_[1]))
        Log::error("chatLayer: the layout lacks its line template or panels", kLayoutFile);
    switchPanel(kWorldPanelTag);
    input_ = kit::addTextInput(widget(kInputFrameTag), {"", kInputFont, kLabelFontSize, g_Chat_MaxChars, kInputTag},
                               kLayoutFile);
    // Return sends the typed line; Escape closes the screen as its close button does.
    onKeys([this] { doSendMyText(); }, [this] { close(); });

    // The lines are drawn as soon as the history is there; chat info is requested only if that has
    // not been done, and drawing does not wait for it.
    chatMgr::requestChatHistory(guarded([this] {
        if (!chatMgr::isChatInfoReq()) chatMgr::requestChatInfo();
        initChatScroll();
    }));
    // Nothing below reacts while the chat shows.
    registerScriptTouchHandler([](host::TouchPhase, host::Vec2) { return true; }, kPriority, true);
    setTouchEnabled(true);
}

// Dropping input_ here makes later reads find null, which doSendMyText and send both test for.
void chatLayer::onExit() {
    retire();
    if (input_) {
        input_->removeFromParent();
        input_.reset();
    }
    kit::ScreenBase::onExit();
}

const std::vector<WidgetPtr>& chatLayer::lines(int channel) const { return lines_[indexOf(channel)]; }

void chatLayer::switchPanel(int panelTag) {
    // An unknown tag changes nothing, so channel_ and panel_ keep naming one of the two panels.
    if (panelTag != kWorldPanelTag && panelTag != kFamilyPanelTag) return;
    for (int tag : {kWorldPanelTag, kFamilyPanelTag}) {
        auto i = std::size_t(tag - kWorldPanelTag);
        const auto& p = panels_[i];
        bool shown = tag == panelTag;
        if (p) {
            p->setVisible(shown);
            // The hidden panel is moved far off as well as made invisible, and comes back to the
            // position recorded from the layout.
            p->setPosition(shown ? homes_[i] : kParked);
        }
        // The tab of the channel shown is bright and takes no touches; the other waits for a tap.
        if (auto tab = widget(kWorldTabTag + int(i))) {
            tab->setBright(shown);
            tab->setTouchEnabled(!shown);
            tab->setScale(1);
            if (auto inner = host::ui::seekWidgetByTag(tab, kTabInnerTag)) inner->setBright(shown);
        }
    }
    // The channel is the panel tag's distance from 300, so 301 gives 1. initChatScroll does the
    // reverse sum, so the panel tags must stay in the order of the channel ids.
    channel_ = panelTag - kWorldPanelTag;
    panel_ = panelTag;
}

// The record goes to the channel current now, not to one named by the record, so the caller
// switches panels first.
void chatLayer::postOneChatItem(const ChatRecord& record) {
    std::size_t i = indexOf(channel_);
    auto* view = scrollOf(panels_[i]);
    // Without a scroll view or a template there is nothing to build from, and the record is
    // skipped.
    if (!view || !template_) return;
    auto line = kit::rowFrom(template_, int(lines_[i].size()) + 1);
    kit::setLabelText(*labelOf(line, kNameTag), chatView::plainText(record.playerName));
    kit::setLabelText(*labelOf(line, kTimeTag), chatView::timeText(record.sentTime));
    if (auto frame = host::ui::seekWidgetByTag(line, kHeadFrameTag)) {
        if (auto head = host::ui::seekWidgetByTag<host::ui::ImageView>(frame, kHeadTag))
            head->loadTexture(player::getHeadIconPathByIconId(record.headId), host::ui::TextureResType::PLIST);
        if (auto level = host::ui::seekWidgetByTag(frame, kLevelTag))
            kit::setLabelText(*level, std::to_string(record.playerLvl));
    }
    // A message that wraps past the template's room makes its line taller; the line's parts keep
    // their places from its top.
    auto message = labelOf(line, kMessageTag);
    // The text must be set before the height is worked out, since the label's size depends on it.
    kit::setLabelText(*message, chatView::plainText(record.strMsg));
    auto size = line->getContentSize();
    float above = size.height - message->getPositionY();
    float h = chatView::lineHeight(size.height, above, message->getContentSize().height, kMessageMargin);
    if (h > size.height) {
        // Positions count from the bottom, so a line that grows from 100 to 132 lifts each part by
        // 32 to keep its distance from the top.
        for (const auto& child : line->getChildren()) child->setPositionY(child->getPositionY() + h - size.height);
        line->setContentSize({size.width, h});
    }

    // The new line takes the bottom place, so each older one moves up by its height and one gap.
    for (const auto& old : lines_[i]) old->setPositionY(old->getPositionY() + h + chatView::kLineGap);
    auto anchor = line->getAnchorPoint();
    // The anchor terms centre the line for any anchor: at 0.5 x is 445, at 0 it is 445 less half
    // the width. Likewise the line's lower edge stands one gap above the bottom.
    line->setPosition(chatView::kPanelWidth / 2 + (anchor.x - 0.5f) * size.width, chatView::kLineGap + anchor.y * h);
    view->addChild(line, 0);
    lines_[i].push_back(line);
    // Uses the grown height, the same amount the older lines moved by, so the inner container
    // keeps pace with them.
    linesTotal_[i] += h + chatView::kLineGap;
    view->setInnerContainerSize({chatView::kPanelWidth, chatView::innerHeight(linesTotal_[i])});
}

// Lines are added without clearing those already there, so this runs once per screen; a second run
// would show the history twice.
void chatLayer::initChatScroll() {
    int shown = panel_;
    for (int channel : {g_ChatType_World, g_ChatType_Famliy}) {
        switchPanel(kWorldPanelTag + channel);
        // A channel without a list leaves its panel empty.
        if (const auto* list = chatMgr::getChatListByType(channel))
            for (const auto& record : *list) postOneChatItem(record);
        // The newest line in sight.
        if (auto* view = scrollOf(panels_[indexOf(channel)])) view->jumpToBottom();
    }
    // Filling has switched panels, so the one the player was looking at is put back.
    switchPanel(shown);
}

void chatLayer::doSendMyText() {
    std::string text = input_ ? input_->getString() : "";
    // A channel with no known cost counts as free and is sent without a question.
    std::int64_t cost = chatMgr::getChatCostByType(channel_).value_or(0);
    if (chatView::sendStep(text, cost) == chatView::Send::Send) {
        send(text);
        return;
    }
    // The dialog carries the text as it was when the question was asked, so the player agrees to
    // exactly that line.
    smgr::openScreen(g_common_ui_dialog, chatView::costQuestion(cost), std::string(chatView::kCostText),
                     std::function<void()>(guarded([this, text] { send(text); })), false);
}

void chatLayer::send(const std::string& text) {
    // The typed line stays in the box until the server has taken it, so a refused line can be sent again.
    chatMgr::requestChatStart(text, channel_, 0, guarded([this, text] {
                                  // Cleared only if the field still holds the line that was sent,
                                  // so anything typed while the request was out is kept.
                                  if (input_ && input_->getString() == text) input_->setString("");
                              }));
}
