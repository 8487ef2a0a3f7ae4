#include "game/ui/Chat/ChatUI.h"

chatLayer::chatLayer() : PlaceholderLayer("chatLayer", {}) {}
