// Server replies and the JSON conventions. Invariants: a decoded reply is always an object with an
// integer `result`; a text the table reader takes is written back as JSON that reads back to the same
// value, and writing that again gives the same text.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "game/common/replyDecoder.h"
#include "game/common/toolJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writable();
    const std::string input = fuzz::text(data, size);
    nlohmann::json reply = decodeReply(input);
    FUZZ_CHECK(reply.is_object() && reply.contains("result") && reply["result"].is_number_integer());

    if (auto value = tool::jsonToTable(input)) {
        std::string once = tool::tableToJson(*value);
        auto back = tool::jsonToTable(once);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(tool::tableToJson(*back) == once);
    }
    return 0;
}
