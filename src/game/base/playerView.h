// What the player model asks of the screens. The scene manager installs the real side when it starts;
// the null side shows nothing, so the model runs without screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/cellEncodings.h"

class PlayerView {
public:
    virtual ~PlayerView() = default;
    // A currency or the strength changed: the top bar shows it again.
    virtual void roleDataChanged() = 0;
    // The character rose a level: its pop-up.
    virtual void leveledUp() = 0;
    // A short notice to the player.
    virtual void notice(const std::string& text) = 0;
    // The character is loaded: into the opening battle's scene for a new character, else the main scene.
    virtual void characterLoaded(bool newCharacter) = 0;
    // Items gained (a gift code): the reward dialog lists them.
    virtual void rewardsGained(const std::vector<RewardEntry>& rewards) = 0;
};

class NullPlayerView : public PlayerView {
public:
    void roleDataChanged() override {}
    void leveledUp() override {}
    void notice(const std::string& /*text*/) override {}
    void characterLoaded(bool /*newCharacter*/) override {}
    void rewardsGained(const std::vector<RewardEntry>& /*rewards*/) override {}
};

namespace player {
// The view the model reports to; null restores the null view. It outlives the account switch.
void setView(std::shared_ptr<PlayerView> view);
PlayerView& view();
}  // namespace player
