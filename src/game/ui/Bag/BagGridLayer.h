// bagGrid: the square tile of one kind of item, used wherever an item shows (the bag, rewards,
// prices, shop goods, mail attachments, gain paths). It is built from the item's DB_item row, never
// from a bag entry, so it shows items the player does not hold: the quality frame ("ui_bagk_" +
// quality), the icon at its centre and, on request, a count at the bottom-right corner. Its tag is
// 10000 + the item id, so a screen tells its tiles from its buttons and gets the id back.
//
//   auto tile = bagGrid::create(DB_item::getDataById(2001));   // no count
//   tile->SetItemCountView(5);                                 // "5" in the corner
//   tile->addClickEvent();                                     // holding it shows the tooltip
//
// A grid that reuses its tiles (kit::TileGrid) fills a tile anew with initGridView; a screen with
// its own tap (the bag selects the item) makes the tile touchable itself instead of addClickEvent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/data/ConfigTableRow.h"
#include "host/LabelBMFont.h"
#include "host/ui/ImageView.h"

class bagGrid : public host::ui::ImageView {
public:
    static constexpr const char* kBaseFrame = "ui_bagk_0.png";
    static constexpr const char* kCountFont = "fonts/checkin_itemcount.fnt";
    static constexpr float kCountScale = 0.9f;
    // How far the count stands inside the frame's right and bottom edges (past its border).
    static constexpr float kCountInset = 10;

    // A tile of the row (null: a bare image without frame, icon or tag). With showCount the count the
    // player holds shows in the corner; nothing shows when the player holds none.
    static std::shared_ptr<bagGrid> create(const tables::RowPtr& row = nullptr, bool showCount = false);
    const char* kind() const override { return "bagGrid"; }

    // Fills the tile anew for another row: frame, tag and icon, the count label gone (shown again
    // with showCount), the tooltip handler off.
    void initGridView(const tables::RowPtr& row, bool showCount);
    // The frame of the quality; "ui_bagk_0.png" stays when the quality has no frame.
    void SetBagGridBgWithItemQuilty(int quality);
    // Writes name and description into the children tagged g_bagGrid_itemName_tag and
    // g_bagGrid_itemDes_tag that a caller added; the tile makes neither.
    void setGridBaseInfo(const tables::RowPtr& row);
    // Rewrites the count; nothing while the tile has no count label.
    void setItemCount(std::int64_t count);
    // The icon of the row (made when the tile has none); nothing for null.
    void resetGridView(const tables::RowPtr& row);
    // Shows the count, making the label first when the tile has none.
    void SetItemCountView(std::int64_t count);
    // Holding the tile shows the item's tooltip at the tile; nothing for a tile without a row.
    void addClickEvent();

    const tables::RowPtr& getItemData() const { return pItemData; }
    // The count label, or null while none has been shown.
    host::LabelBMFont* countLabel() const;
    // The room the count may take: the tile's width inside the frame, half its height.
    host::Size countBox() const;

private:
    tables::RowPtr pItemData;
};

using BagGridPtr = std::shared_ptr<bagGrid>;
