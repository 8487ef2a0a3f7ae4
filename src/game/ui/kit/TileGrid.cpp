/*
 * Lays reusable tiles out in a scroll view. show() clears out foreign children, sizes the inner
 * container, makes the tiles still lacking, then fills and places those in use and hides the rest.
 * tiles_ only grows, and its index i stands for entry i, which tile() relies on.
 */
#include "game/ui/kit/TileGrid.h"

#include <algorithm>

namespace kit {

TileGrid::TileGrid(int columns, float rowHeight, Make make, float firstRowCentre)
    : columns_(std::max(columns, 1)),
      rowHeight_(rowHeight),
      firstRowCentre_(firstRowCentre < 0 ? rowHeight / 2 : firstRowCentre),
      make_(std::move(make)) {}

void TileGrid::show(host::ui::ScrollView& view, int count, const Fill& fill, bool grow) {
    count = std::max(count, 0);
    // Another grid's tiles (or anything else) leave the view; this grid's stay attached.
    std::vector<host::NodePtr> foreign;
    // Collected first, since removing children while walking the container's list would disturb
    // the loop.
    for (const auto& child : view.getInnerContainer()->getChildren())
        if (std::find(tiles_.begin(), tiles_.end(), child) == tiles_.end()) foreign.push_back(child);
    for (const auto& child : foreign) view.removeChild(child.get());

    host::Size size = view.getContentSize();
    // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (count + columns_ - 1) / columns_;
    float height = grow ? std::max(size.height, firstRowCentre_ - rowHeight_ / 2 + rows * rowHeight_) : size.height;
    view.setInnerContainerSize({size.width, height});
    while (static_cast<int>(tiles_.size()) < count) {
        auto tile = make_();
        tiles_.push_back(tile);
        view.addChild(tile);
    }
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        auto& tile = tiles_[i];
        // Another grid's show() on the same view may have detached this tile.
        if (!tile->getParent()) view.addChild(tile);
        bool shown = i < count && fill(*tile, i);
        tile->setVisible(shown);
        tile->setTouchEnabled(shown);
        if (!shown) {
            tile->setTag(-1);  // a search by tag finds only the tiles that show
            continue;
        }
        int row = i / columns_, col = i % columns_;
        if (place_) {
            tile->setPosition(place_(i, height));
            continue;
        }
        // Heights count from the bottom, so rows go down from height: at width 300 with 3 columns,
        // index 7 is row 2, column 1, at x 150.
        tile->setPosition({size.width * (col + 0.5f) / columns_, height - firstRowCentre_ - row * rowHeight_});
    }
    shown_ = count;
    view.jumpToTop();
}

host::ui::Widget* TileGrid::tile(int index) const {
    if (index < 0 || index >= shown_ || index >= static_cast<int>(tiles_.size())) return nullptr;
    auto& t = tiles_[index];
    return t->isVisible() ? t.get() : nullptr;
}

}  // namespace kit
