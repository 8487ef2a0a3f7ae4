/*
 * Decides, by where a touch begins, whether a stacked screen claims it or leaves it to the top
 * bar.
 */
#include "game/ui/Dungeon/StackedTouch.h"

#include "game/ui/GameMain/TopMenu.h"
#include "host/ui/Widget.h"

namespace stackedTouch {

bool onTopBarButton(host::Vec2 worldPoint) {
    if (!topMenu::isLoaded()) return false;
    auto bar = topMenu::get();
    for (int tag : {topMenu::kBackButtonTag, topMenu::kCloseButtonTag}) {
        auto b = host::ui::seekWidgetByTag(bar.get(), tag);
        // A hidden or disabled button does not count, so the screen keeps touches there.
        if (b && b->isVisibleInTree() && b->isTouchEnabled() && b->hitTest(worldPoint)) return true;
    }
    return false;
}

void swallowBelowTopBar(host::Layer& layer, int priority) {
    layer.registerScriptTouchHandler(
        [](host::TouchPhase phase, host::Vec2 p) { return phase != host::TouchPhase::Began || !onTopBarButton(p); },
        priority, true);
    layer.setTouchEnabled(true);
}

}  // namespace stackedTouch
