// UIWaitingLayer: the waiting spinner (layer 5005), from its layout. It takes every touch ahead of
// everything else while a reply is awaited; standing for 12 seconds, it gives way to the reconnect
// dialog.
#pragma once

#include "host/Node.h"

class UIWaitingLayer : public host::Layer {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Common/WaitingUI.ExportJson";
    static constexpr int kRingTag = 10;
    static constexpr int kGlowTag = 12;
    static constexpr float kTimeOut = 12;
    // Tag of the time-out action on the layer.
    static constexpr int kTimeOutActionTag = 5005;

    UIWaitingLayer();
};
