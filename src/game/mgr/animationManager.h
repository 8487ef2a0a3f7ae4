// animgr: sprite animations built from the frame-animation table DB_AnimationList and the animation
// description files its rows name.
//
// Description file (the row's `config`; JSON whatever its extension): an object of animations by
// name, each a list of texts: the delay per frame in seconds, then the frame image files in playing
// order.
//   {"effect1002": ["0.1", "Ani/effect/effect1002/effect1002_01.png", "Ani/effect/effect1002/effect1002_02.png"]}
#pragma once

#include "host/Animation.h"
#include "host/Sprite.h"

namespace animgr {

// A sprite showing the first frame of the animation of that table id; with loop it plays the
// animation for ever, without it the caller runs getCurAni() on it. Null when the row, its
// description or its first frame image is missing; frame images that cannot be loaded are left out.
host::SpritePtr getAnimationById(int id, bool loop = false);
// The animation of the last non-looping getAnimationById; null after a looping or failed call.
host::AnimationPtr getCurAni();
// Loads the sprite sheets the row lists, building nothing.
void loadAnimationResById(int id);
// Forgets the last animation (tests).
void reset();

}  // namespace animgr
