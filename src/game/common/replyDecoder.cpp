#include "game/common/replyDecoder.h"

#include "game/common/log.h"
#include "game/common/tool.h"
#include "native/wire/transport.h"

nlohmann::json decodeReply(const std::string& text) {
    if (auto j = tool::jsonToTable(text); j && j->is_object()) {
        auto it = j->find("result");
        if (it != j->end() && it->is_number_integer()) return std::move(*j);
    }
    Log::warn("reply is not a JSON object with a result");
    return nlohmann::json::parse(wire::transportFailure("malformed"));
}
