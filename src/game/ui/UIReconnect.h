// UIReconnectLayer: the reconnect dialog (layer 5006) in its four kinds. Kind 1 (connection failed)
// retries through its button, and once a few retries in a row have failed it also offers the way back
// to the login scene beside it; the button of kinds 2 to 4 (session lost) switches the account back to
// the login scene. Kind 1 says whether the connection failed or the server's reply could not be read.
// Its frame, message and buttons come from its layout; it takes every touch ahead of everything else.
#pragma once

#include <memory>
#include <string>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

namespace host::ui {
class Button;
}

class UIReconnectLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Common/ReconnectUI.ExportJson";
    static constexpr int kButtonTag = 1000;
    static constexpr int kBackToLoginTag = 1001;
    // Kind 1's message when the reply came but could not be read.
    static constexpr const char* kUnreadableMessage = "服务器返回的数据无法识别";

    explicit UIReconnectLayer(int kind);
    int getType() const { return nType; }
    // The message of a kind; "" for an unknown kind.
    static std::string messageOf(int kind);

private:
    void onButton();
    // Shows the way back to the login beside the retry button.
    void offerBackToLogin(const host::ui::WidgetPtr& frame);

    int nType;
    std::shared_ptr<host::ui::Button> button_;
    host::ui::WidgetPtr backToLogin_;
};
