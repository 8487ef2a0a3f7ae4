#include "game/ui/CharacterInfo/CharacterInfoLayer.h"

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/CharacterInfoView.h"
#include "game/ui/CharacterInfo/ResetHeadView.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/TextBMFont.h"

namespace {

using host::ui::TouchEventType;
constexpr const char* kDigitSheet = "fonts/normal_number_w15_h20.png";
constexpr const char* kValueFont = "fonts/fellowGreyNum.fnt";
constexpr float kPressedScale = 0.9f;

// The step the tutorial held when this character's card first opened, handed back after its last step.
int g_stepBeforeCard = 0;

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
            if (card) card->doGuide();
            break;
        }
        case characterInfoView::GuideTap::Finish:
            guideMgr::modifyCurGuideId(1);
            smgr::removeGuideLayer();
            guideMgr::setCurGuideId(characterInfoView::stepAfterTutorial(g_stepBeforeCard));
            break;
        case characterInfoView::GuideTap::Nothing: break;
    }
}

}  // namespace

characterInfoLayer::characterInfoLayer() {
    setName("characterInfoLayer");
    group_ = kit::addDimmedGroup(*this, LayerPriority::NOMAL_FUNC_POPUI_PRIORITY);
    root_ = kit::addCentredLayout(*group_, kLayoutFile);
    if (root_->getChildren().empty()) {
        Log::error("characterInfoLayer: layout missing", kLayoutFile);
        return;
    }
    fill();
    struct Opens {
        int tag;
        std::function<void()> open;
    };
    const Opens buttons[] = {
        {kAvatarButtonTag, [] { smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Character); }},
        {kRenameButtonTag, [] { smgr::openScreen(g_common_ui_reset_name); }},
        {kSettingsButtonTag, [] { smgr::openScreen(g_common_ui_sys_setting); }},
    };
    for (const auto& b : buttons) {
        auto w = host::ui::seekWidgetByTag(root_, b.tag);
        if (!w) continue;
        w->setTouchEnabled(true);
        w->addTouchEventListener([open = b.open](host::ui::Widget* sender, TouchEventType type) {
            if (type == TouchEventType::BEGAN) sender->setScale(kPressedScale);
            if (type == TouchEventType::CANCELED) sender->setScale(1);
            if (type != TouchEventType::ENDED) return;
            sender->setScale(1);
            amgr::playEffect("ui_open.mp3");
            open();
        });
    }
    // A touch that begins outside the panel closes the card at once; every touch stops here.
    std::weak_ptr<host::ui::Widget> panel = root_;
    registerScriptTouchHandler(
        [this, panel](host::TouchPhase phase, host::Vec2 at) {
            auto p = panel.lock();
            if (phase == host::TouchPhase::Began && (!p || !p->hitTest(at))) close();
            return true;
        },
        LayerPriority::NOMAL_FUNC_POPUI_PRIORITY, true);
    setTouchEnabled(true);
    // Escape closes the card as a tap outside it does.
    setKeyHandler([this](const host::KeyEvent& e) {
        if (e.key != host::Key::Escape) return false;
        close();
        return true;
    });
}

void characterInfoLayer::fill() {
    loadAvatar();
    int level = player::getLevel();
    if (auto frame = host::ui::seekWidgetByTag(root_, kHeadFrameTag)) {
        auto digits = host::ui::TextAtlas::create(std::to_string(level), kDigitSheet, 15, 20, "0");
        host::Size s = frame->getContentSize();
        digits->setPosition(s.width / 2 + 30, s.height / 2 - 30);
        digits->setTag(kValueLabelTag);
        frame->addChild(digits, 1);
    }
    if (auto name = host::ui::seekWidgetByTag<host::ui::Text>(root_, kNameTag))
        name->setString(netmgr::getCurUserInfo().character_Name);
    setValue(host::ui::seekWidgetByTag(root_, kLevelTag), std::to_string(level));
    setValue(host::ui::seekWidgetByTag(root_, kUserIdTag), std::to_string(netmgr::getCurUserInfo().gameUserID));
    if (auto exp = characterInfoView::expText(level, player::getExp()))
        setValue(host::ui::seekWidgetByTag(root_, kExpTag), *exp);
}

void characterInfoLayer::loadAvatar() {
    auto frame = host::ui::seekWidgetByTag(root_, kHeadFrameTag);
    if (!frame) return;
    frame->removeChildByTag(kAvatarTag);
    auto avatar = host::ui::ImageView::create(player::getHeadIconPathByIconId(player::getIconId()),
                                              host::ui::TextureResType::PLIST);
    avatar->setTag(kAvatarTag);
    host::Size s = frame->getContentSize();
    avatar->setPosition(s.width / 2, s.height / 2);
    frame->addChild(avatar, -1);
}

void characterInfoLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_SysSetting_ResetName, this, [this](const EventArgs&) {
        if (auto name = host::ui::seekWidgetByTag<host::ui::Text>(root_, kNameTag))
            name->setString(netmgr::getCurUserInfo().character_Name);
    });
    eventmgr::registerEvent(g_Event_SysSetting_ResetHead, this, [this](const EventArgs&) { loadAvatar(); });
    const std::string section = std::to_string(netmgr::getCurUserInfo().character_ID);
    if (tool::readCookie(section, characterInfoView::kGuideCookieKey)) return;
    g_stepBeforeCard = guideMgr::getCurGuideId();
    guideMgr::setCurGuideId(characterInfoView::kFirstGuideStep);
    doGuide();
    tool::writeCookie(section, characterInfoView::kGuideCookieKey, "1");
}

void characterInfoLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_SysSetting_ResetName, this);
    eventmgr::unregisterEvent(g_Event_SysSetting_ResetHead, this);
    host::Layer::onExit();
}

void characterInfoLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    host::Rect rect = kit::visibleArea().rect();
    if (auto w = host::ui::seekWidgetByTag(root_, guideMgr::rowInt(row, DB_guide::col::widget_tag)))
        rect = guideMgr::widgetRect(w.get(), row);
    guideMgr::showMaskLayer(step, rect, guideTap);
}

void characterInfoLayer::close() {
    auto keep = shared_from_this();
    removeFromParent();
}
