// The stand-in of a screen whose feature comes later: a layer named by the screen's class that keeps
// the arguments it was built with, so the registry, the back stack and the tutorial work with it now.
#pragma once

#include <string>

#include "game/mgr/eventManager.h"
#include "game/ui/GuideAware.h"
#include "host/Node.h"

class PlaceholderLayer : public host::Layer, public GuideAware {
public:
    PlaceholderLayer(std::string className, EventArgs args);
    const std::string& className() const { return className_; }
    const EventArgs& args() const { return args_; }
    // Points the tutorial at the whole visible screen while a step names this screen; its tap removes
    // the overlay.
    void doGuide() override;

private:
    std::string className_;
    EventArgs args_;
};
