// amgr: music, sound effects, the sound switches and frame animations.
#pragma once

namespace amgr {

void init();

}  // namespace amgr
