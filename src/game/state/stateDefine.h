// The notice a fighter's skeleton hands its state machine. The fighter vocabulary (state names,
// sequence types, animation and event names, notice kinds, battle states, machine types) is in
// game/define/fighterDefine.h.
#pragma once

#include <string>

#include "game/define/fighterDefine.h"

// One notice of a fighter's skeleton: its kind, the animation it concerns and, for an event, the
// event's name.
struct AnimationNotice {
    int kind = g_Ani_Notice_Start;
    std::string animation;
    std::string event;
};
