// sysSettingLayer: the settings pop-up (layer 3608): one button switches all sound on or off, another
// leads to the gift-code pop-up; a touch the pop-up's widgets do not take closes it.
#pragma once

#include "game/ui/kit/ScreenBase.h"

class sysSettingLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/CharacterInfo/SysSetting.ExportJson";
    sysSettingLayer();
    void toggleSound();

private:
    void showSoundState();
};
