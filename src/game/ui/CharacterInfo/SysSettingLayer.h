// sysSettingLayer: the settings pop-up (layer 3608): one button switches all sound on or off, another
// leads to the gift-code pop-up; a touch the pop-up's widgets do not take closes it.
#pragma once

#include "host/Node.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

class sysSettingLayer : public host::Layer {
public:
    static constexpr const char* kLayoutFile = "Image/Game/CharacterInfo/SysSetting.ExportJson";
    sysSettingLayer();
    void toggleSound();

private:
    void showSoundState();
    void close();

    host::ui::TouchGroupPtr group_;
    host::ui::WidgetPtr root_;
};
