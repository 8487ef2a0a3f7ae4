#include "game/ui/Family/FamilyManageLayer.h"

familyManageLayer::familyManageLayer() : PlaceholderLayer("familyManageLayer", {}) {}
