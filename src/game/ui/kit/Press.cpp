/*
 * Turns raw touch events into a press look and a single answer, true on ENDED, which pressable
 * uses to run its callback.
 */
#include "game/ui/kit/Press.h"

#include "game/mgr/audioManager.h"

namespace kit {

bool pressed(host::ui::Widget* w, host::ui::TouchEventType type, const char* sound, float scale) {
    using T = host::ui::TouchEventType;
    switch (type) {
        case T::BEGAN:
        case T::MOVED: w->setScale(scale); return false;
        case T::CANCELED: w->setScale(1); return false;
        case T::ENDED:
            w->setScale(1);
            if (sound) amgr::playEffect(sound);
            return true;
    }
    return false;
}

void pressable(const host::ui::WidgetPtr& w, std::function<void()> onTap, const char* sound, float scale) {
    w->setTouchEnabled(true);
    w->addTouchEventListener(
        [onTap = std::move(onTap), sound, scale](host::ui::Widget* sender, host::ui::TouchEventType type) {
            // pressed() must come first in the condition, so that the scaling and sound still
            // happen when onTap is empty.
            if (pressed(sender, type, sound, scale) && onTap) onTap();
        });
}

}  // namespace kit
