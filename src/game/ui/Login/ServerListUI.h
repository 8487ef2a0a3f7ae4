// ServerListLayer: the server list (layer 101).
// Stand-in: the server and character lists and entering a server come with the server-list screen.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class ServerListLayer : public PlaceholderLayer {
public:
    ServerListLayer();
    // Shows or hides the bottom buttons; the login road shows them once an account has logged in.
    void setViewVisible(bool visible) { viewVisible_ = visible; }
    bool isViewVisible() const { return viewVisible_; }

private:
    bool viewVisible_ = false;
};
