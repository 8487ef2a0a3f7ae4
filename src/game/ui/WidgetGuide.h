// The tutorial hook of the standing parts of the main scene: the guide overlay over one of the part's
// own widgets, the one the current step names by its widget tag.
#pragma once

#include <functional>
#include <memory>

#include "game/mgr/guideManager.h"
#include "host/Node.h"

namespace widgetGuide {

// Puts the overlay over the screen rectangle of root's widget tagged with the current step's
// widget_tag (resetting a standing overlay, else adding a new one); a tap inside it removes the overlay
// and then runs onTap with that tag. False, and nothing shown, when the step has no row or root has no
// such widget.
bool showOnWidget(const host::Node* root, std::function<void(int widgetTag)> onTap);

// Puts the overlay of the step over rect; its tap runs the screen's onTap only while the screen still
// stands, since the overlay belongs to the scene and can outlive the screen that placed it.
template <class Screen>
void showForScreen(Screen& screen, int step, const host::Rect& rect, void (Screen::*onTap)()) {
    std::weak_ptr<host::Node> weak = screen.weak_from_this();
    guideMgr::showMaskLayer(step, rect, [weak, onTap] {
        if (auto self = std::dynamic_pointer_cast<Screen>(weak.lock())) ((*self).*onTap)();
    });
}

}  // namespace widgetGuide
