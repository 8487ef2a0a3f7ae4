// confirmItemDialog: the reward dialog (layer 3698).
// Stand-in: the reward list and its type come with the activities screens.
#pragma once

#include <any>
#include <functional>

#include "game/ui/PlaceholderLayer.h"

class confirmItemDialog : public PlaceholderLayer {
public:
    confirmItemDialog(std::any rewards, std::function<void()> onConfirm);
};
