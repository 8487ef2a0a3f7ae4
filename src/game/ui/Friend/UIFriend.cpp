#include "game/ui/Friend/UIFriend.h"

friendLayer::friendLayer() : PlaceholderLayer("friendLayer", {}) {}
