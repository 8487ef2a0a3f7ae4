/*
 * Fills the profile card from the player's data and runs its first-opening tutorial. The
 * constructor loads the layout, writes the values and wires the buttons. onEnter subscribes to the
 * rename and avatar events, so changes made in those pop-ups show on the open card, and starts the
 * tutorial if the character's cookie is not set. doGuide shows the mask for the current step and
 * hands it guideTap, which moves to the next step or ends the tutorial. guideTap is a free
 * function, so the step to return to is kept in a variable of the file and the card is looked up
 * by its layer id.
 */
#include "game/ui/CharacterInfo/CharacterInfoLayer.h"

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/CharacterInfoView.h"
#include "game/ui/CharacterInfo/ResetHeadView.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/TextBMFont.h"

namespace {

constexpr const char* kDigitSheet = "fonts/normal_number_w15_h20.png";
constexpr const char* kValueFont = "fonts/fellowGreyNum.fnt";

// The step the tutorial held when this character's card first opened, handed back after its last step.
int g_stepBeforeCard = 0;

// Replaces the earlier value label, so it can be called again on the same widget. The label is
// anchored at its left edge, 40 right of and 6 below the middle, so longer numbers grow to the
// right: a widget of 200 x 30 puts it at (140, 9).
void setValue(const host::ui::WidgetPtr& w, const std::string& text) {
    if (!w) return;
    w->removeChildByTag(characterInfoLayer::kValueLabelTag);
    auto label = host::ui::TextBMFont::create(text, kValueFont);
    host::Size s = w->getContentSize();
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(s.width / 2 + 40, s.height / 2 - 6);
    label->setTag(characterInfoLayer::kValueLabelTag);
    w->addChild(label);
}

void guideTap() {
    int step = guideMgr::getCurGuideId();
    switch (characterInfoView::guideTap(step)) {
        case characterInfoView::GuideTap::Next: {
            guideMgr::modifyCurGuideId(1);
            auto card =
                std::dynamic_pointer_cast<characterInfoLayer>(smgr::getUILayerByLayerId(g_common_ui_characterInfo));
            // The card may have closed by now; the step has then moved on, but no mask is shown
            // for it.
            if (card) card->doGuide();
            break;
        }
        case characterInfoView::GuideTap::Finish:
            guideMgr::modifyCurGuideId(1);
            smgr::removeGuideLayer();
            // Must come last, since it overwrites the step set by modifyCurGuideId just above. A
            // tutorial found at step 120 goes on from 120.
            guideMgr::setCurGuideId(characterInfoView::stepAfterTutorial(g_stepBeforeCard));
            break;
        case characterInfoView::GuideTap::Nothing: break;
    }
}

}  // namespace

characterInfoLayer::characterInfoLayer() {
    setName("characterInfoLayer");
    showPopUp(kLayoutFile, LayerPriority::NOMAL_FUNC_POPUI_PRIORITY);
    // A root without children means the layout did not load; there is nothing to fill or wire, so
    // the constructor stops here.
    if (root_->getChildren().empty()) {
        Log::error("characterInfoLayer: layout missing", kLayoutFile);
        return;
    }
    fill();
    struct Opens {
        int tag;
        std::function<void()> open;
    };
    // The avatar picker also serves family emblems, so its button passes the icon type that
    // selects avatars.
    const Opens buttons[] = {
        {kAvatarButtonTag, [] { smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Character); }},
        {kRenameButtonTag, [] { smgr::openScreen(g_common_ui_reset_name); }},
        {kSettingsButtonTag, [] { smgr::openScreen(g_common_ui_sys_setting); }},
    };
    for (const auto& b : buttons) onTap(b.tag, b.open, "ui_open.mp3");
    // A touch that begins outside the panel closes the card at once; every touch stops here.
    closeOnAnyTap(LayerPriority::NOMAL_FUNC_POPUI_PRIORITY, true,
                  [this](host::Vec2 at) { return !root_->hitTest(at); });
}

void characterInfoLayer::fill() {
    loadAvatar();
    int level = player::getLevel();
    if (auto frame = widget(kHeadFrameTag)) {
        auto digits = host::ui::TextAtlas::create(std::to_string(level), kDigitSheet, 15, 20, "0");
        host::Size s = frame->getContentSize();
        digits->setPosition(s.width / 2 + 30, s.height / 2 - 30);
        digits->setTag(kValueLabelTag);
        frame->addChild(digits, 1);
    }
    if (auto name = widget<host::ui::Text>(kNameTag)) name->setString(netmgr::getCurUserInfo().character_Name);
    setValue(widget(kLevelTag), std::to_string(level));
    setValue(widget(kUserIdTag), std::to_string(netmgr::getCurUserInfo().gameUserID));
    // Without a table row for the level there is no text, and the field stays as the layout has
    // it.
    if (auto exp = characterInfoView::expText(level, player::getExp())) setValue(widget(kExpTag), *exp);
}

// Runs at the first fill and again on each avatar event, so the old picture is removed first;
// otherwise they would pile up in the frame.
void characterInfoLayer::loadAvatar() {
    auto frame = widget(kHeadFrameTag);
    if (!frame) return;
    frame->removeChildByTag(kAvatarTag);
    auto avatar = host::ui::ImageView::create(player::getHeadIconPathByIconId(player::getIconId()),
                                              host::ui::TextureResType::PLIST);
    avatar->setTag(kAvatarTag);
    host::Size s = frame->getContentSize();
    avatar->setPosition(s.width / 2, s.height / 2);
    // The negative order draws the avatar behind the frame's own picture, and so also behind the
    // level digits, which are added at 1.
    frame->addChild(avatar, -1);
}

void characterInfoLayer::onEnter() {
    host::Layer::onEnter();
    // The handlers capture this, so both registrations made here must be undone in onExit.
    eventmgr::registerEvent(g_Event_SysSetting_ResetName, this, [this](const EventArgs&) {
        if (auto name = widget<host::ui::Text>(kNameTag)) name->setString(netmgr::getCurUserInfo().character_Name);
    });
    eventmgr::registerEvent(g_Event_SysSetting_ResetHead, this, [this](const EventArgs&) { loadAvatar(); });
    const std::string section = std::to_string(netmgr::getCurUserInfo().character_ID);
    // The cookie is filed under the character's id, so another character on the same device still
    // gets the tutorial.
    if (tool::readCookie(section, characterInfoView::kGuideCookieKey)) return;
    // The current step has to be saved before it is overwritten with the card's first step, or
    // there would be nothing to return to.
    g_stepBeforeCard = guideMgr::getCurGuideId();
    guideMgr::setCurGuideId(characterInfoView::kFirstGuideStep);
    doGuide();
    // Written as soon as the tutorial starts, not when it ends, so one left halfway is not started
    // again.
    tool::writeCookie(section, characterInfoView::kGuideCookieKey, "1");
}

void characterInfoLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_SysSetting_ResetName, this);
    eventmgr::unregisterEvent(g_Event_SysSetting_ResetHead, this);
    host::Layer::onExit();
}

// Shows the current step's mask over the widget named in its guide row, or over the whole visible
// area if the card has no widget with that tag. A step without a row shows nothing.
void characterInfoLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    host::Rect rect = kit::visibleArea().rect();
    if (auto w = widget(guideMgr::rowInt(row, DB_guide::col::widget_tag))) rect = guideMgr::widgetRect(w.get(), row);
    guideMgr::showMaskLayer(step, rect, guideTap);
}
