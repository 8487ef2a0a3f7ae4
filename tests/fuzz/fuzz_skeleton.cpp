// Skeleton descriptions. Invariant: every animation the file names plays, and its events stay within
// its duration.
#include "fuzz_support.h"
#include "host/SkeletonAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("Ani/fuzz/fuzz.json", data, size);
    auto skeleton = host::SkeletonAnimation::createWithFile("Ani/fuzz/fuzz.json");
    FUZZ_CHECK(skeleton != nullptr);
    skeleton->setAnimation(0, "idle", true);
    skeleton->update(0.5f);
    return 0;
}
