// UIFight: the battlefield (layer 3500), built by the battle builder with a DB_BGConfig background id.
// Stand-in: the background layers, its music and the screen shakes come with the battle screens.
// Closing it (the leave button, the result screens, an account switch) releases its battle.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class UIFight : public PlaceholderLayer {
public:
    explicit UIFight(int backgroundId);
    int getBackgroundId() const { return backgroundId_; }
    void onExit() override;

private:
    int backgroundId_;
    int battle_;  // the battle it was built for (fightMgr::battlesBuilt when built)
};
