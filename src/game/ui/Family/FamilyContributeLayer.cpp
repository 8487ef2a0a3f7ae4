#include "game/ui/Family/FamilyContributeLayer.h"

familyContributeLayer::familyContributeLayer() : PlaceholderLayer("familyContributeLayer", {}) {}
