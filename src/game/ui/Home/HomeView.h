// The home scene's rules apart from its widgets: what a release on an entrance does, what a dot
// signal changes, which figure plays its idle animation next, and where a tutorial tap leads.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace homeView {

// Tags of the parts of an entrance, from the entrance's own tag.
inline constexpr int kTitleTagBase = 10000;
inline constexpr int kPressedTagBase = 20000;
inline constexpr int kCoffeeImageTag = 300;
inline constexpr int kCoffeeSmokeTag = 301;
// The entrances take touches at this priority; the main menu (10) lies above them.
inline constexpr int kEntrancePriority = 9;

// What a release on an entrance does.
struct Release {
    enum What { OpenScreen, OpenFamily, ClaimCoffee };
    const char* sound;
    int funcId;  // the function it waits for; 0 opens without a check
    What what;
    int layerId;  // OpenScreen: the screen it opens
};
// The release of the entrance with the tag; none for a tag that is no entrance.
std::optional<Release> onRelease(int tag);

// What a dot signal (tag, count) changes.
enum class Dot { Nothing, CupAvailable, CupUnavailable, ShowDot, HideDot };
// built: the widgets exist; summonUnlocked: the summon function is reached (checked silently).
Dot dotEffect(int tag, std::int64_t count, bool built, bool summonUnlocked);

// The idle animations: every threshold seconds one of the three figures plays its idle animation once.
// The generator is its own, so drawing from it changes no other randomness.
class IdleTimer {
public:
    explicit IdleTimer(std::uint32_t seed) : rng_(seed) {}
    // Adds the frame's time; the tag of the figure to play when the threshold is reached.
    std::optional<int> step(float dt);
    float threshold() const { return threshold_; }

private:
    std::mt19937 rng_;
    float sum_ = 0;
    float threshold_ = 2;
};

// What follows a tutorial tap on the home scene, by the step that was current before it.
enum class GuideThen {
    Nothing,
    GuideAgain,
    OpenDungeon,
    LayerGuide,
    OpenSummon,
    OpenRank,
    RemoveOverlay,
    OpenSpecialDungeon
};
GuideThen guideThen(int stepBefore);

}  // namespace homeView
