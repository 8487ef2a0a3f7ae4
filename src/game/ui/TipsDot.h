// The red notification dot drawn on a widget (tag g_Tips_Dot_Tag, made on first need, a third of the
// widget's width and height up and right from its centre).
#pragma once

#include "host/Node.h"

namespace tipsDot {

// Shows the dot when count is above 0, hides it otherwise; nothing for a null widget.
void show(host::Node* widget, long long count);
// Whether the widget shows its dot.
bool shown(const host::Node* widget);

}  // namespace tipsDot
