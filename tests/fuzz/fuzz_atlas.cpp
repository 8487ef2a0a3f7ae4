// Sprite atlases. Invariant: a damaged atlas adds no frame; a sound one can be removed whole again.
#include "fuzz_support.h"
#include "host/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("Image/fuzz.plist", data, size);
    auto& cache = host::SpriteFrameCache::getInstance();
    bool loaded = cache.addSpriteFramesWithFile("Image/fuzz.plist");
    FUZZ_CHECK(loaded == cache.isSpriteFramesWithFileLoaded("Image/fuzz.plist"));
    cache.removeSpriteFramesFromFile("Image/fuzz.plist");
    FUZZ_CHECK(!cache.isSpriteFramesWithFileLoaded("Image/fuzz.plist"));
    cache.removeSpriteFrames();
    return 0;
}
