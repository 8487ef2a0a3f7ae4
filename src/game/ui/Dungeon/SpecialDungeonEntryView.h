// What the mode hub shows and decides, apart from its widgets: its three entrances (the widget tag, the
// mode's screen, the notification module whose count lights the entrance's dot and the function whose
// unlock gates it), each dot's state, and the hub's tutorial steps.
#pragma once

#include <optional>
#include <span>

namespace modeHub {

enum class Mode { Arena, SpecialDungeons, Detention };

struct Entrance {
    int tag;
    Mode mode;
    int module;  // the notification module of the dot
    int funcId;  // the function whose unlock gates the entrance
};

inline constexpr int kArenaTag = 100, kSpecialTag = 101, kDetentionTag = 102;

std::span<const Entrance> entrances();
const Entrance* entranceByTag(int tag);

// The dot of an entrance: shown while its function is unlocked and its module counts above 0; none
// (the dot left as it is) while the function is locked.
std::optional<bool> dotShown(const Entrance& e);

// Whether a tap on the entrance opens its mode: its function's unlock check, which toasts the level
// that opens it when locked.
bool mayOpen(const Entrance& e);

// What a tap in the tutorial overlay does at a step.
enum class GuideThen { Nothing, GuideAgain, OpenSpecialDungeons, OpenArena, OpenDetention };
GuideThen guideThen(int step);

}  // namespace modeHub
