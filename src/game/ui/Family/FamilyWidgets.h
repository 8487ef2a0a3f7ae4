// The drawing helpers the family screens share: their sheets, texts by tag, the family emblem and a
// member's head, a level in digit images, rows stacked down a scroll view, and the common dialog's
// question.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/ui/Widget.h"

namespace familyWidgets {

inline constexpr const char* kSheet = "Image/Game/Family/OutputZuzhiUI_01.plist";
inline constexpr const char* kLevelFont = "fonts/normal_number_w15_h20.png";
inline constexpr int kRowBase = 10000;  // rows carry this plus their 1-based position
inline constexpr int kEmblemTag = 55;   // the emblem image inside its holder

// The family sheets and the heads' sheet.
void loadSheets();
// The text of the widget tagged under root: any label kind; with a width, shrunk until it fits it.
void setText(const host::ui::WidgetPtr& root, int tag, const std::string& text, float width = 0);
// The emblem of a DB_corps_head id drawn in the holder (made on first use, changed in place after);
// false, leaving the holder as it was, when the id has no row.
bool setEmblem(const host::ui::WidgetPtr& holder, std::int64_t iconId);
bool hasEmblem(std::int64_t iconId);
// The head of a DB_head icon on an image widget.
void setHead(const host::ui::WidgetPtr& image, std::int64_t iconId);
// The level in digit images over the upper right of the head.
void setLevel(const host::ui::WidgetPtr& head, int level);

// The tabs firstTab.. (count of them) with the selected one on, each with its pair of captions from
// firstCaption and its panel from firstPanel; a hidden panel also stands off the screen, so that its
// rows take no touches.
void showTabs(const host::ui::WidgetPtr& root, int firstTab, int count, int selected, int firstCaption, int firstPanel);

// Rows stacked from the top of a scroll view, `pitch` apart under a top margin: the content is at
// least the view's height and bounces only when the rows overflow it. Rows are added to the view.
void placeRows(const host::ui::WidgetPtr& scroll, const std::vector<host::ui::WidgetPtr>& rows, float pitch,
               float margin);
// Empties the scroll view and shows it from the top.
void clearRows(const host::ui::WidgetPtr& scroll);

// The common dialog asking the question (its title, an empty text) with the confirm action.
void ask(const std::string& question, std::function<void()> confirm);

}  // namespace familyWidgets
