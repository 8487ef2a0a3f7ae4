#include "game/ui/UIReconnect.h"
UIReconnectLayer::UIReconnectLayer(int kind) : nType(kind) { setName("UIReconnectLayer"); }
