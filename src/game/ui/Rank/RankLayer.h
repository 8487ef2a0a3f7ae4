// rankLayer: the leaderboards (layer 1059), a stacked screen. On the left a two-level menu of the
// board table's categories and, under the selected one, its boards; on the right the selected board,
// with the player's own place above it on the boards that show one. Each board is fetched once while
// the screen is open; closing the screen drops them. A row opens the ranked player's card (not on the
// family board).
#pragma once

#include <vector>

#include "game/ui/Rank/RankView.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/ui/Widget.h"

class rankLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Rank/rankUI.ExportJson";
    // The layout's widgets: the own-place panel with its two texts, the menu and the board.
    static constexpr int kMineTag = 5, kMenuTag = 6, kBoardTag = 7, kMineRankTag = 8, kMineValueTag = 9;
    // The templates the screen copies: a category button, a board button, the drawer under the open
    // category, the glow over the selected board and a row with its parts.
    static constexpr int kCategoryTemplateTag = 20, kListTemplateTag = 21, kDrawerTemplateTag = 22, kGlowTag = 23,
                         kRowTemplateTag = 24;
    static constexpr int kRowMarkTag = 31, kRowNameTag = 32, kRowLevelTag = 33, kRowCaptionTag = 34, kRowValueTag = 35;
    // What the screen makes, told apart by name: category buttons tagged by category, board buttons by
    // 10000 + board, rows by place.
    static constexpr int kListTagBase = 10000;
    static constexpr const char* kCategoryName = "Total_Type";
    static constexpr const char* kListName = "Sub_Type";
    static constexpr const char* kRowName = "Player_Type";
    static constexpr const char* kGlowName = "Selct_View_Type";

    rankLayer();
    void onExit() override;

    const rankView::Menu& menu() const { return menu_; }
    // The menu's buttons and the board's rows as they stand.
    host::ui::WidgetPtr categoryButton(int category) const;
    host::ui::WidgetPtr listButton(int subType) const;
    host::ui::WidgetPtr row(int position) const;
    int rowCount() const { return int(rows_.size()); }

protected:
    void onWidgetTouch(host::ui::Widget* sender, host::ui::TouchEventType type) override;

private:
    void act(rankView::Menu::Do what);
    // The menu for the selected category (its first board selected), then that board shown unless
    // only the menu is to be put back.
    void buildMenu(bool show);
    void markSelected();
    void showList();
    void drawList();
    void openRow(int position);

    rankView::Menu menu_;
    host::ui::WidgetPtr menuView_, boardView_, mine_, glow_;
    host::ui::WidgetPtr categoryTemplate_, listTemplate_, drawerTemplate_, rowTemplate_;
    std::vector<host::ui::WidgetPtr> categories_, drawers_;
    std::vector<std::vector<host::ui::WidgetPtr>> lists_;
    std::vector<host::ui::WidgetPtr> rows_;
};
