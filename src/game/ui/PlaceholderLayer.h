// The stand-in of a screen whose feature comes later: a layer named by the screen's class that keeps
// the arguments it was built with, so the registry, the back stack and the tutorial work with it now.
// It shows its class name over a dimmed backdrop so a player sees which screen stands there.
#pragma once

#include <functional>
#include <string>

#include "game/mgr/eventManager.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Button.h"
#include "host/ui/TouchGroup.h"

// Whether a stacked full screen (1000 to 1099) stands in the current scene: the home scene and the main
// menu below it then ignore taps that reach them through it.
bool stackedScreenShown();

class PlaceholderLayer : public kit::ScreenBase, public GuideAware {
public:
    // Marks the registry row of every stand-in (the registry's screens() lists them for the tests).
    static constexpr bool kStandsIn = true;

    PlaceholderLayer(std::string className, EventArgs args, bool backdrop = true);
    const std::string& className() const { return className_; }
    const EventArgs& args() const { return args_; }
    // Points the tutorial at the whole visible screen while a step names this screen; its tap removes
    // the overlay.
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == className_; }

protected:
    // A titled button in the stand-in's touch group (made on first use at the priority); onTap runs on
    // release inside the button.
    host::ui::ButtonPtr addButton(int tag, const std::string& title, host::Vec2 position, int priority,
                                  std::function<void()> onTap);
    // A button of the kit in the same group.
    host::ui::ButtonPtr addButton(host::ui::ButtonPtr button, int priority);
    host::ui::TouchGroup* touchGroup() const { return group_.get(); }

private:
    std::string className_;
    EventArgs args_;
};
