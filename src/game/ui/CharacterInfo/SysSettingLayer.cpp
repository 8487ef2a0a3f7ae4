#include "game/ui/CharacterInfo/SysSettingLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/SysSettingView.h"
#include "game/ui/kit/PopUp.h"
#include "game/ui/kit/Press.h"
#include "host/ui/ImageView.h"

sysSettingLayer::sysSettingLayer() {
    setName("sysSettingLayer");
    auto popUp = kit::addPopUp(*this, kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY, sysSettingView::kPanelTag);
    group_ = popUp.group;
    root_ = popUp.root;
    showSoundState();
    kit::pressable(host::ui::seekWidgetByTag(root_, sysSettingView::kSoundTag), [this] { toggleSound(); });
    kit::pressable(
        host::ui::seekWidgetByTag(root_, sysSettingView::kGiftCodeTag),
        [this] {
            close();
            smgr::openScreen(g_common_ui_cd_key);
        },
        "ui_open.mp3");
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
