// What the tabs of the hero screen share: widgets of a known kind, labels, grade badges and the
// experience bar.
#pragma once

#include <memory>
#include <string>

#include "game/base/fellow.h"
#include "host/ui/Widget.h"

namespace fellowWidgets {

template <class T>
std::shared_ptr<T> as(const host::ui::WidgetPtr& w) {
    return std::dynamic_pointer_cast<T>(w);
}

// Sets a label's text; nothing for a missing widget.
void setText(const host::ui::WidgetPtr& w, const std::string& text);

// The grade badge of an evolution grade.
std::string gradeFrame(int grade);

// Fills an experience bar with the hero's progress within its level, and its "expText" child with
// progress/span when withText; nothing when the level's row is missing.
void showBar(const host::ui::WidgetPtr& barWidget, const fellow& hero, bool withText);

}  // namespace fellowWidgets
