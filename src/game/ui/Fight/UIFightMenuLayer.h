// UIFightMenu: the battle controls (layer 3502).
// Stand-in: the skill icons and the auto-fight switch come with the battle screens; its one button
// (tag 100) ends the battle's presentation.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class UIFightMenu : public PlaceholderLayer {
public:
    static constexpr int kLeaveButtonTag = 100;
    UIFightMenu();
};
