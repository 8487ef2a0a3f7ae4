#include "game/ui/Family/MyFamilyLayer.h"

myFamilyLayer::myFamilyLayer() : PlaceholderLayer("myFamilyLayer", {}) {}
