#include "game/ui/CharacterInfo/SysSettingLayer.h"

sysSettingLayer::sysSettingLayer() : PlaceholderLayer("sysSettingLayer", {}) {}
