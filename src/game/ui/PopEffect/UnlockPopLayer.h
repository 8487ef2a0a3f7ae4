// unlockLayer: the function-unlocked pop-up (layer 4003).
#pragma once

#include "host/Node.h"

class unlockLayer : public host::Layer {
public:
    explicit unlockLayer(int funcId);
};
