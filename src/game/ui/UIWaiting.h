// UIWaitingLayer: the waiting spinner (layer 5005); blocks input while a reply is awaited and turns
// into the reconnect dialog when it stands for 12 seconds.
#pragma once

#include "host/Node.h"

class UIWaitingLayer : public host::Layer {
public:
    UIWaitingLayer();
};
