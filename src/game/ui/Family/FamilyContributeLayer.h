// familyContributeLayer: family donation (layer 1063), a stacked screen that looks like a pop-up. Once
// a day, in the banknote tier (1) or the diamond tier (2) of DB_corps_contribute: the family coin it
// pays counts as the player's contribution, and the family's level and experience come back with it.
// A player short of the tier's currency is led to the exchange or the shortage pop-up.
#pragma once

#include "game/ui/kit/ScreenBase.h"

class familyContributeLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Family/Zuzhi_juanxianUI.ExportJson";
    static constexpr int kPanel = 1, kPriceLabel = 5;
    // Tier t uses the tags 10 t, 10 t + 1 (reward figures), 10 t + 3 (price holder), 10 t + 4 (button).
    static constexpr int tagOf(int tier, int part) { return 10 * tier + part; }

    familyContributeLayer();
    void donate(int tier);
};
