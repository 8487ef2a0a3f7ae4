#include "game/ui/Fellow/FellowLayer.h"

fellowLayer::fellowLayer(int position, int tab) : PlaceholderLayer("fellowLayer", {position, tab}) {}
