// txLoginLayer: the QQ and WeChat login screen (layer 106) of the channel with partner id 2. Each
// button starts the channel SDK's login with its own number (1 QQ, 2 WeChat).
#pragma once

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"

class txLoginLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Login/txLoginUI.ExportJson";
    static constexpr int kQQTag = 1;
    static constexpr int kWeChatTag = 2;

    txLoginLayer();
    // Switches taps on both buttons; a failed channel login switches them on again.
    void setBtnTouchEnabled(bool enabled);
    bool isBtnTouchEnabled() const { return btnTouchEnabled_; }

private:
    void btnCallback(int kind);
    bool btnTouchEnabled_ = true;
};
