// The drawing the friends screen and the friend detail pop-up share: their sheets, and a person's head,
// level, name and VIP level on a row or card of the friends layouts.
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/Widget.h"

namespace friendWidgets {

inline constexpr const char* kLevelFont = "fonts/normal_number_w15_h20.png";
inline constexpr const char* kVipFont = "fonts/vip_number_w31_h39.png";

// The sheets the friends' screens draw from.
void loadSheets();
// Where the level digits stand on the head: over its top right corner (clear of the name band at the
// head's foot), or at its lower right.
enum class LevelAt { TopRight, LowerRight };
// The head image (413) in the head frame (401) with the level digits (407).
void fillHead(const host::ui::WidgetPtr& headFrame, std::int64_t headId, int level, LevelAt at);
// Head and level, the name (414) in the name holder (402) and the VIP digits (415) on the VIP plate (403).
void fillPerson(const host::ui::WidgetPtr& row, std::int64_t headId, int level, const std::string& name, int vipLvl,
                LevelAt at = LevelAt::TopRight);

}  // namespace friendWidgets
