#include "game/ui/Login/PostUI.h"

postLayer::postLayer() : PlaceholderLayer("postLayer", {}) {}
