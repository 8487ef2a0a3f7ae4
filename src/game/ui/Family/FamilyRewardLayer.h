// familyRewardLayer: family welfare (layer 1064), a stacked screen that looks like a pop-up: the two
// entries of the family level's DB_corps_reward row and the claim, once a day.
#pragma once

#include "game/ui/kit/ScreenBase.h"

class familyRewardLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Family/Zuzhi_FuliUI.ExportJson";
    static constexpr int kPanel = 1, kClaim = 30;
    // Entry k (1 or 2): its name label 10 k + 1 and count label 10 k + 2.
    static constexpr int nameTag(int k) { return 10 * k + 1; }
    static constexpr int countTag(int k) { return 10 * k + 2; }

    familyRewardLayer();
    void claim();
};
