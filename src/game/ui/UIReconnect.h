// UIReconnectLayer: the reconnect dialog (layer 5006) in its four kinds. Kind 1 (connection failed)
// retries through its button; the button of kinds 2 to 4 (session lost) switches the account back to
// the login scene. Its frame, message and button come from its layout; it takes every touch ahead of
// everything else.
#pragma once

#include <memory>
#include <string>

#include "game/ui/kit/ScreenBase.h"

namespace host::ui {
class Button;
}

class UIReconnectLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Common/ReconnectUI.ExportJson";
    static constexpr int kButtonTag = 1000;

    explicit UIReconnectLayer(int kind);
    int getType() const { return nType; }
    // The message of a kind; "" for an unknown kind.
    static std::string messageOf(int kind);

private:
    void onButton();

    int nType;
    std::shared_ptr<host::ui::Button> button_;
};
