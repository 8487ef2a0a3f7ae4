#include "game/ui/Login/ServerListUI.h"

ServerListLayer::ServerListLayer() : PlaceholderLayer("ServerListLayer", {}) {}
