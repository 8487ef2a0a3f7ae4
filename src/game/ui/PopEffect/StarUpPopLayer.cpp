#include "game/ui/PopEffect/StarUpPopLayer.h"

starUpPopLayer::starUpPopLayer(FellowPtr hero, int mode, int skillId)
    : PlaceholderLayer("starUpPopLayer", {hero, mode, skillId}) {}
