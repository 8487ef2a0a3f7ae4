// The press look of every button: it shrinks while pressed and springs back when the touch ends or is
// cancelled, and a completed tap plays its sound.
#pragma once

#include <functional>

#include "host/ui/Widget.h"

namespace kit {

inline constexpr float kPressedScale = 0.95f;
inline constexpr const char* kClickSound = "ui_click.mp3";
inline constexpr const char* kCloseSound = "ui_close.mp3";

// Applies the press look (the widget at `scale` while held) for one touch event; true on a completed
// tap, after playing `sound` (none when null).
bool pressed(host::ui::Widget* w, host::ui::TouchEventType type, const char* sound = kClickSound,
             float scale = kPressedScale);
// Makes the widget take taps with the press look; onTap runs on each completed tap.
void pressable(const host::ui::WidgetPtr& w, std::function<void()> onTap, const char* sound = kClickSound,
               float scale = kPressedScale);

}  // namespace kit
