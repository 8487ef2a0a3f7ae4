// A grid of tiles in a scroll view, row by row from the top, that keeps the tiles it has made: showing
// another count reuses them (filled anew) and hides those left over, so paging through a list builds
// each tile once.
#pragma once

#include <functional>
#include <vector>

#include "host/Geometry.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Widget.h"

namespace kit {

class TileGrid {
public:
    using Make = std::function<host::ui::WidgetPtr()>;
    // Fills the tile for the entry at index (0 first); false leaves the tile hidden and its cell empty.
    // A hidden tile has tag -1.
    using Fill = std::function<bool(host::ui::Widget& tile, int index)>;

    // The columns divide the view's width evenly; the rows stand rowHeight apart, the first one's centre
    // firstRowCentre below the top edge (half a row when negative).
    TileGrid(int columns, float rowHeight, Make make, float firstRowCentre = -1);

    // Shows count entries in the view: other children of the view (another grid's tiles) leave it, the
    // inner container grows to hold the rows when `grow` is set, and the view jumps to the top.
    void show(host::ui::ScrollView& view, int count, const Fill& fill, bool grow = true);
    // The tile of the entry at index while it shows, or null.
    host::ui::Widget* tile(int index) const;
    // How many tiles have been made (they are never made twice).
    int made() const { return static_cast<int>(tiles_.size()); }
    // Places the tile of an index itself, given the inner height, in place of the even columns.
    using Place = std::function<host::Vec2(int index, float innerHeight)>;
    void setPlace(Place place) { place_ = std::move(place); }

private:
    int columns_;
    float rowHeight_;
    float firstRowCentre_;
    Make make_;
    Place place_;
    std::vector<host::ui::WidgetPtr> tiles_;
    int shown_ = 0;
};

}  // namespace kit
