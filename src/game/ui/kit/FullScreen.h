// The full screens over the main scene (bag, equipment, heroes, the hero atlas): the blurred backdrop
// under their layout, their tabs' art, and the widget names their code uses unqualified
// (`using namespace kit::widgets;`).
#pragma once

#include <string>

#include "host/ui/Widget.h"

namespace kit {

namespace widgets {
using host::ui::TextureResType;
using host::ui::TouchEventType;
using host::ui::Widget;
using host::ui::WidgetPtr;
}  // namespace widgets

inline constexpr const char* kBlurredBackdrop = "Image/ui_mohubeij.jpg";
inline constexpr float kBlurredBackdropOver = 1.2f;  // how far past the visible area's edges it reaches
inline constexpr const char* kTabOn = "ui_fyl_02.png";
inline constexpr const char* kTabOff = "ui_fyl_01.png";

// Shows the tab at that tag under root as the current one or not: its art, and of the pair of captions
// from offCaption (the one shown while off, then the one shown while on) the one of that state; no
// captions when offCaption is negative.
void showTab(const host::ui::WidgetPtr& root, int tabTag, bool current, int offCaption = -1);

}  // namespace kit
