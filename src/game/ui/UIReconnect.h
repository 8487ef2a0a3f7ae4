// UIReconnectLayer: the reconnect dialog (layer 5006) in its four kinds.
#pragma once

#include "host/Node.h"

class UIReconnectLayer : public host::Layer {
public:
    explicit UIReconnectLayer(int kind);
    int getType() const { return nType; }

private:
    int nType;
};
