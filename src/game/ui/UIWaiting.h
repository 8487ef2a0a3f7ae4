// UIWaitingLayer: the waiting spinner (layer 5005). It takes every touch ahead of everything else while
// a reply is awaited; standing for 12 seconds, it gives way to the reconnect dialog.
#pragma once

#include "host/Node.h"

class UIWaitingLayer : public host::Layer {
public:
    static constexpr float kTimeOut = 12;
    // Tag of the time-out action on the layer.
    static constexpr int kTimeOutActionTag = 5005;

    UIWaitingLayer();
};
