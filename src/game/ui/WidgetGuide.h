// The tutorial hook of the standing parts of the main scene: the guide overlay over one of the part's
// own widgets, the one the current step names by its widget tag.
#pragma once

#include <functional>
#include <memory>

#include "game/data/DBModules.h"
#include "game/mgr/guideManager.h"
#include "game/ui/kit/Screen.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

namespace widgetGuide {

// Puts the overlay over the screen rectangle of root's widget tagged with the current step's
// widget_tag (resetting a standing overlay, else adding a new one); a tap inside it removes the overlay
// and then runs onTap with that tag. False, and nothing shown, when the step has no row or root has no
// such widget.
bool showOnWidget(const host::Node* root, std::function<void(int widgetTag)> onTap);

// Puts the overlay of the step over rect; its tap runs the screen's onTap only while the screen still
// stands, since the overlay belongs to the scene and can outlive the screen that placed it. The screen's
// lifetime decides, which holds from its constructor on: a screen that shows its step while it is being
// made has no weak pointer to itself yet.
template <class Screen>
void showForScreen(Screen& screen, int step, const host::Rect& rect, void (Screen::*onTap)()) {
    std::weak_ptr<char> alive = screen.lifetime();
    Screen* self = &screen;
    guideMgr::showMaskLayer(step, rect, [alive, self, onTap] {
        if (alive.expired()) return;
        auto keep = self->weak_from_this().lock();
        (self->*onTap)();
    });
}

// The current step's overlay over the widget its row names, found under root (the whole screen when
// there is no root or no such widget, or, with visibleOnly, when it is hidden); its tap runs the screen's onTap as
// above. Nothing when the step has no row.
template <class Screen>
void showForCurrentStep(Screen& screen, const host::Node* root, void (Screen::*onTap)(), bool visibleOnly = false) {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    host::Rect rect = kit::visibleArea().rect();
    auto target = root ? host::ui::seekWidgetByTag(root, guideMgr::rowInt(row, DB_guide::col::widget_tag)) : nullptr;
    if (target && (!visibleOnly || target->isVisible())) rect = guideMgr::widgetRect(target.get(), row);
    showForScreen(screen, step, rect, onTap);
}

}  // namespace widgetGuide
