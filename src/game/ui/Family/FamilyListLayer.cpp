#include "game/ui/Family/FamilyListLayer.h"

familyListLayer::familyListLayer() : PlaceholderLayer("familyListLayer", {}) {}
