#include "game/ui/CharacterInfo/SysSettingLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/SysSettingView.h"
#include "game/ui/kit/Panel.h"
#include "host/ui/ImageView.h"

namespace {
void pressable(const host::ui::WidgetPtr& w, std::function<void()> onRelease) {
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([onRelease = std::move(onRelease)](host::ui::Widget* b, host::ui::TouchEventType type) {
        if (type == host::ui::TouchEventType::BEGAN) b->setScale(0.9f);
        if (type == host::ui::TouchEventType::CANCELED) b->setScale(1);
        if (type != host::ui::TouchEventType::ENDED) return;
        b->setScale(1);
        onRelease();
    });
}
}  // namespace

sysSettingLayer::sysSettingLayer() {
    setName("sysSettingLayer");
    group_ = kit::addDimmedGroup(*this, LayerPriority::NOMAL_POPUI_PRIORITY);
    root_ = kit::addCentredLayout(*group_, kLayoutFile);
    if (auto panel = host::ui::seekWidgetByTag(root_, sysSettingView::kPanelTag)) panel->setTouchEnabled(true);
    showSoundState();
    pressable(host::ui::seekWidgetByTag(root_, sysSettingView::kSoundTag), [this] {
        amgr::playEffect("ui_click.mp3");
        toggleSound();
    });
    pressable(host::ui::seekWidgetByTag(root_, sysSettingView::kGiftCodeTag), [this] {
        amgr::playEffect("ui_open.mp3");
        close();
        smgr::openScreen(g_common_ui_cd_key);
    });
    // What the widgets did not take closes the pop-up.
    registerScriptTouchHandler(
        [this](host::TouchPhase phase, host::Vec2) {
            if (phase == host::TouchPhase::Ended) close();
            return true;
        },
        LayerPriority::NOMAL_POPUI_PRIORITY, true);
    setTouchEnabled(true);
}

void sysSettingLayer::toggleSound() {
    bool on = sysSettingView::nextSoundState(amgr::canPlayeMusic());
    amgr::setMusicEnable(on);
    amgr::setEffectEnable(on);
    showSoundState();
}

void sysSettingLayer::showSoundState() {
    auto sound = host::ui::seekWidgetByTag(root_, sysSettingView::kSoundTag);
    auto image =
        sound ? std::dynamic_pointer_cast<host::ui::ImageView>(sound->getChildByTag(sysSettingView::kSoundImageTag))
              : nullptr;
    if (image) image->loadTexture(sysSettingView::soundImage(amgr::canPlayeMusic()), host::ui::TextureResType::PLIST);
}

void sysSettingLayer::close() {
    if (!getParent()) return;
    auto keep = shared_from_this();
    removeFromParent();
}
