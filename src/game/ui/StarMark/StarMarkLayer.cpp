#include "game/ui/StarMark/StarMarkLayer.h"

starMarkLayer::starMarkLayer() : PlaceholderLayer("starMarkLayer", {}) {}
