// The opener of the tiles' tooltip (layer 4006): the press road a tile of any screen hands its
// touches to.
#pragma once

#include "game/base/fellow.h"
#include "host/ui/Widget.h"

namespace itemInfo {

// A press opens the tooltip (or keeps the one shown, whatever it shows) and puts it at the tile;
// release and cancel remove it.
void followPress(host::ui::Widget* tile, host::ui::TouchEventType type, int kind, int id,
                 const FellowPtr& hero = nullptr);

}  // namespace itemInfo
