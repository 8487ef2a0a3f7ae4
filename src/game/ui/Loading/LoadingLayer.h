// loadingLayer: the loading screen (layer 5004) between scenes and in front of every battle.
#pragma once

#include "host/Node.h"

class loadingLayer : public host::Layer {
public:
    loadingLayer();
};
