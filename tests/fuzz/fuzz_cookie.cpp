// The cookie file and the key-value store, as found in the writable directory. Invariants: an entry
// written reads back, other entries read as before, and the store answers every key.
#include "fuzz_support.h"
#include "game/common/cookie.h"
#include "host/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = fuzz::writable();
    const std::string input = fuzz::text(data, size);
    host::FileUtils::writeStringToFile(input, dir + "cookies.txt", 0600);
    auto before = tool::readCookie("Sound", "playMusic");
    if (tool::writeCookie("fuzz", "key", "value")) {
        FUZZ_CHECK(tool::readCookie("fuzz", "key") == std::optional<std::string>("value"));
        FUZZ_CHECK(tool::readCookie("Sound", "playMusic") == before);
    }
    tool::readRememberedAccount();

    host::FileUtils::writeStringToFile(input, dir + "UserDefault.json", 0600);
    auto& store = host::UserDefault::getInstance();
    store.reload();
    store.getIntegerForKey("fuzz", 7);
    store.hasKey("playMusic");
    return 0;
}
