// The drawing helpers the arena's screens share: texts on the widgets they find by tag, heads and
// levels, and the mark of a rank (a picture for the first three, a number beyond).
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/Widget.h"

namespace arenaWidgets {

inline constexpr const char* kSheet = "Image/Game/Arena/OutputJingjichangUI.plist";
inline constexpr const char* kRankFont = "fonts/arenaMyRankNum.fnt";
inline constexpr const char* kRewardFont = "fonts/dungeonNum.fnt";

// The arena's sheet: the marks the screens name in code as well as their layouts' frames.
void loadSheet();
// The text of the widget tagged under root: a bitmap-font, atlas or plain label.
void setText(const host::ui::WidgetPtr& root, int tag, const std::string& text);
// The head of a DB_head icon on an image widget.
void setHead(const host::ui::WidgetPtr& image, std::int64_t iconId);
// The rank's mark inside holder (replacing the last one): the picture of places 1 to 3, else the number.
void setRankMark(const host::ui::WidgetPtr& holder, int rank, float numberScale);
// The icon of an item (its DB_item icon) on an image widget.
void setItemIcon(const host::ui::WidgetPtr& image, std::int64_t itemId);

}  // namespace arenaWidgets
