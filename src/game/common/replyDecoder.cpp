#include "game/common/replyDecoder.h"

#include "game/common/log.h"
#include "game/common/tool.h"
#include "native/wire/transport.h"

namespace {
bool readable(const std::optional<nlohmann::json>& j) {
    if (!j || !j->is_object()) return false;
    auto it = j->find("result");
    return it != j->end() && it->is_number_integer();
}
}  // namespace

bool isFailedReply(const std::string& text) {
    return wire::isTransportFailure(text) || !readable(tool::jsonToTable(text));
}

nlohmann::json decodeReply(const std::string& text) {
    if (auto j = tool::jsonToTable(text); readable(j)) return std::move(*j);
    Log::warn("reply is not a JSON object with a result");
    return nlohmann::json::parse(wire::transportFailure("malformed"));
}
