// txLoginLayer: the QQ and WeChat login screen (layer 106).
// Stand-in: the two login buttons and the channel login come with the channel login screen.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class txLoginLayer : public PlaceholderLayer {
public:
    txLoginLayer();
    // Enables or disables the two login buttons; a failed channel login enables them again.
    void setBtnTouchEnabled(bool enabled) { btnTouchEnabled_ = enabled; }
    bool isBtnTouchEnabled() const { return btnTouchEnabled_; }

private:
    bool btnTouchEnabled_ = true;
};
