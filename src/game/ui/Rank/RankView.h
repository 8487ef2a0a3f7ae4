// The leaderboard screen's rules apart from its widgets: the texts of a board's rows and of the own
// place, the sizes of the two scroll views' contents, the slide-in of the first rows, and the menu's
// selection with the busy flag that holds taps while a board is drawn or fetched.
#pragma once

#include <cstdint>
#include <string>

#include "game/mgr/rankManager.h"

namespace rankView {

inline constexpr float kCategoryStep = 57, kListStep = 53, kMenuMargin = 24;
inline constexpr float kRowHeight = 76;
inline constexpr float kListWidth = 600, kListHeightWithMine = 425, kListHeight = 465;
inline constexpr int kSlidingRows = 7;
inline constexpr float kSlideStep = 1.0f / 12;
inline constexpr const char* kUnranked = "未上榜";

// What a scroll view's content is: its height and whether it bounces.
struct Content {
    float height = 0;
    bool bounce = false;
    bool operator==(const Content&) const = default;
};
// The content of `needed` height in a view `view` high: the view's own height without bounce while it
// fits, else the needed height with bounce.
Content contentFor(float needed, float view);
// The menu's content with `categories` category buttons and `lists` list buttons open.
Content menuContent(int categories, int lists, float view);
// The board's content with `rows` rows.
Content boardContent(int rows, bool showMine);
float boardHeight(bool showMine);

// The caption before a row's value: "战斗力:", "副本星数:" or "总贡献:".
const char* captionOf(int subType);
// The value a row shows on the board.
std::int64_t valueOf(int subType, const RankRowRecord& row);
// The name a row shows: the player's, or on the family board the family's with its id in brackets.
std::string nameOf(int subType, const RankRowRecord& row);
// Whether a tap on a row opens the player card (not on the family board).
bool rowOpensCard(int subType);

// The own-place panel's two texts.
struct Mine {
    std::string rank, value;
    bool operator==(const Mine&) const = default;
};
Mine mineOf(int subType, const MyRankInfo& mine);

// How long row `position` (from 1) slides in from the right: position / 12 seconds for the first
// seven, none for the rest (placed at once).
float slideTime(int position);

// The menu's selection and the busy flag. A tap says what the screen has to do; the screen reports
// when a board has been drawn or its request failed.
class Menu {
public:
    enum class Do { Nothing, BuildMenu, ShowList, RestoreMenu };

    // Opening: category 1 and its first list, busy until the first board is drawn.
    Do open();
    Do tapCategory(int category);
    Do tapList(int subType);
    bool mayTapRow() const { return !busy_; }
    // The selected board has been drawn.
    void drawn();
    // The selected board's request failed: the menu takes taps again and goes back to the board still
    // drawn (RestoreMenu), or, when none has been drawn yet, keeps its selection so that a tap on the
    // list asks again.
    Do failed();

    int category() const { return category_; }
    int subType() const { return subType_; }
    int drawnSubType() const { return drawnSubType_; }
    bool busy() const { return busy_; }

private:
    int category_ = 1, subType_ = 0;
    int drawnCategory_ = 0, drawnSubType_ = 0;
    bool busy_ = false;
};

// The first list of a category of the menu table; 0 when it has none.
int firstListOf(int category);

}  // namespace rankView
