/*
 * Shows the settings pop-up and wires its sound and gift-code buttons. The layer keeps no sound
 * flag of its own: the audio manager holds the state, toggleSound changes it there, and
 * showSoundState reads it back to choose the picture.
 */
#include "game/ui/CharacterInfo/SysSettingLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/SysSettingView.h"
#include "host/ui/ImageView.h"

sysSettingLayer::sysSettingLayer() {
    setName("sysSettingLayer");
    showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY, sysSettingView::kPanelTag);
    showSoundState();
    onTap(sysSettingView::kSoundTag, [this] { toggleSound(); });
    onTap(
        sysSettingView::kGiftCodeTag,
        [this] {
            close();
            smgr::openScreen(g_common_ui_cd_key);
        },
        "ui_open.mp3");
    // What the widgets did not take closes the pop-up.
    closeOnAnyTap(LayerPriority::NOMAL_POPUI_PRIORITY);
}

void sysSettingLayer::toggleSound() {
    // Only the music state is read, and before either setter runs, so both flags receive the same
    // value.
    bool on = sysSettingView::nextSoundState(amgr::canPlayeMusic());
    amgr::setMusicEnable(on);
    amgr::setEffectEnable(on);
    showSoundState();
}

void sysSettingLayer::showSoundState() {
    // The picture is looked up inside the button; if either is missing, the sound still switches
    // and only the picture stays unchanged.
    auto sound = widget(sysSettingView::kSoundTag);
    auto image =
        sound ? std::dynamic_pointer_cast<host::ui::ImageView>(sound->getChildByTag(sysSettingView::kSoundImageTag))
              : nullptr;
    if (image) image->loadTexture(sysSettingView::soundImage(amgr::canPlayeMusic()), host::ui::TextureResType::PLIST);
}
