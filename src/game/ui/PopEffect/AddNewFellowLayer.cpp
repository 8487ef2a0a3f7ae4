#include "game/ui/PopEffect/AddNewFellowLayer.h"

addNewFellowLayer::addNewFellowLayer(int careerId) : PlaceholderLayer("addNewFellowLayer", {careerId}) {}
