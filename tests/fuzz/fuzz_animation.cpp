// Animation descriptions (the config file of an animation-list row). Invariant: a description gives an
// animation sprite or nothing, never a crash; the shipped row 1001 names the file fuzzed here.
#include "fuzz_support.h"
#include "game/mgr/animationManager.h"
#include "host/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("Ani/effect/effect1001_config.plist", data, size);
    animgr::getAnimationById(1001, false);
    animgr::getAnimationById(1001, true);
    host::SpriteFrameCache::getInstance().removeSpriteFrames();
    return 0;
}
