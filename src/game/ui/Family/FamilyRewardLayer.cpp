#include "game/ui/Family/FamilyRewardLayer.h"

familyRewardLayer::familyRewardLayer() : PlaceholderLayer("familyRewardLayer", {}) {}
