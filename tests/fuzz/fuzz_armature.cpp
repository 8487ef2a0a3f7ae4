// Armature export files. Invariant: a file gives armature data or nothing; data it gives has a name.
#include "fuzz_support.h"
#include "host/Armature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("Ani/fuzz/fuzz.ExportJson", data, size);
    auto& manager = host::ArmatureDataManager::getInstance();
    if (auto armature = manager.load("Ani/fuzz/fuzz.ExportJson"))
        FUZZ_CHECK(manager.getArmatureData(armature->name) != nullptr);
    manager.reset();
    return 0;
}
