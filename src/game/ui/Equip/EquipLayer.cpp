#include "game/ui/Equip/EquipLayer.h"

equipLayer::equipLayer() : PlaceholderLayer("equipLayer", {}) {}
