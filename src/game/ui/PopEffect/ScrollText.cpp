#include "game/ui/PopEffect/ScrollText.h"

scrollTextLayer::scrollTextLayer() : PlaceholderLayer("scrollTextLayer", {}) {}
