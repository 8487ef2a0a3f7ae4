// testFightLayer: the duel simulator, a developer tool for tuning the hit numbers, reached only by the
// client's duel entry (smgr::enterTestFight). Two columns of input boxes take the two fighters' seven
// numbers, three more the miss factor, the critical factor and the number of duels; its button runs the
// duels (duel.h) and writes each duel's winner and totals and the tally to the cookie file.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/fight/battleRandom.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/TextField.h"
#include "host/ui/TouchGroup.h"

class testFightLayer : public kit::ScreenBase {
public:
    static constexpr int kBoxCount = 17;
    static constexpr int kMissFactorTag = 15, kCritFactorTag = 16, kDuelsTag = 17, kFightTag = 20;
    static constexpr int kLabelBase = 100;  // the label of box t: 100 + t
    static constexpr const char* kRefusedText = "请在每一格填入数字";

    testFightLayer();

    void initView();
    // Runs the duels from the boxes; false (nothing written) when a box does not hold a number.
    bool PrintResult();
    // The boxes' texts, in tag order.
    std::array<std::string, kBoxCount> boxTexts() const;
    host::ui::TextField* box(int tag) const;

private:
    std::array<std::shared_ptr<host::ui::TextField>, kBoxCount> boxes_{};
    BattleRandom rng_{BattleRandom::randomSeed()};
};
