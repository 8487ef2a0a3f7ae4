#include "game/ui/Loading/LoadingLayer.h"
loadingLayer::loadingLayer() { setName("loadingLayer"); }
