#include "game/ui/Login/AccountUI.h"

accountLayer::accountLayer() : PlaceholderLayer("accountLayer", {}) {}
