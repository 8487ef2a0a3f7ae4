// Settings files. Invariant: a file is either taken or refused with a message naming it; whatever the
// file, a signing key is empty or 32 hexadecimal characters and the backend is one the client has.
#include <cctype>

#include "fuzz_support.h"
#include "game/conf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::writable() + "base-settings.json";
    host::FileUtils::writeStringToFile(fuzz::text(data, size), path);
    setConfBaseFile(path);
    std::string error;
    bool ok = loadConf(&error);
    FUZZ_CHECK(ok == error.empty());
    if (!ok) FUZZ_CHECK(error.find("settings") != std::string::npos);
    for (const std::string* key : {&conf.accountKey, &conf.serverListKey, &conf.loginGameKey, &conf.resourceKey}) {
        FUZZ_CHECK(key->empty() || key->size() == 32);
        for (unsigned char c : *key) FUZZ_CHECK(std::isxdigit(c));
    }
    if (ok) FUZZ_CHECK(conf.backend == "null" || conf.backend == "sdl");
    FUZZ_CHECK(conf.frameSize.width > 0 && conf.frameSize.height > 0);
    return 0;
}
