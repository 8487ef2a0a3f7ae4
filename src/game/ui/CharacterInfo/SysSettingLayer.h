// sysSettingLayer: the settings pop-up (layer 3608).
// Stand-in: the switches come with the profile screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class sysSettingLayer : public PlaceholderLayer {
public:
    sysSettingLayer();
};
