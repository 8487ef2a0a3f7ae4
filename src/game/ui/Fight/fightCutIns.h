// The battle controls' full-screen animations, played on their effect layer above every control: the
// start-of-battle banner, the change-of-wave cover and the two transformation cut-ins (one per
// faction). Each ends by calling back, which lets the battle go on, so these also pace the battle.
//
// Times are animation frames of 1/24 s on the scheduler's clock (so automatic fighting, at time scale 2,
// runs them twice as fast). Every piece counts one completion when its sequence ends, and a run
// finishes at a fixed count, so a run finishes whatever the length of its frame animations; a frame
// animation that cannot be built leaves its piece to the move alone, and its sprite frames show their
// placeholders when missing.
#pragma once

#include <functional>
#include <memory>

#include "host/Node.h"

namespace fightCutIns {

inline constexpr float kFrame = 1.0f / 24;

// Tags (and z-orders) of the pieces on the effect layer.
inline constexpr int kCutInFirst = 1, kCutInLast = 9;
inline constexpr int kBannerFirst = 21, kBannerLast = 35;
inline constexpr int kWaveCover = 10000, kWaveAnimation = 10001;
// The banner finishes at this completion (of its 15 pieces).
inline constexpr int kBannerFinishCount = 12;
inline constexpr int kBannerStreakAnimation = 1009;
inline constexpr int kWaveAnimationId = 1037;
inline constexpr const char* kBannerStreakKey = "fightCutIns.bannerStreaks";

// The start-of-battle banner: 15 pieces; at the twelfth completion the streak mover stops, every piece
// goes and onFinish runs (once).
void playStartBanner(const host::NodePtr& layer, std::function<void()> onFinish);

// The change-of-wave cover and animation 1037. onNextSession runs as it starts; onEnter runs exactly
// once, when both the animation has played and removalAsked has been called, whichever comes last.
class WaveChange {
public:
    void play(const host::NodePtr& layer, const std::function<void()>& onNextSession, std::function<void()> onEnter);
    void removalAsked();
    bool animationDone() const { return animationDone_; }

private:
    void finish();
    std::weak_ptr<host::Node> layer_;
    std::function<void()> onEnter_;
    bool animationDone_ = false;
    bool removalAsked_ = false;
};

// The monster faction's cut-in: nine pieces; from the seventh completion on, each completion finishes
// the run 0.05 s later: the first finish runs onFirstFinish, every finish runs onEachFinish and removes
// what is left of the pieces.
void playGrell(const host::NodePtr& layer, std::function<void()> onFirstFinish, std::function<void()> onEachFinish);
// The investigators' cut-in: six pieces; at the fifth completion, once, onFinish and the pieces go.
void playKaltor(const host::NodePtr& layer, std::function<void()> onFinish);

}  // namespace fightCutIns
