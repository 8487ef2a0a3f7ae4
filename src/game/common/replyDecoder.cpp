/*
 * Decides whether a reply text can be used, with one shared test behind both the yes-or-no
 * question and the decoding.
 */
#include "game/common/replyDecoder.h"

#include <cstdint>
#include <limits>

#include "game/common/log.h"
#include "game/common/toolJson.h"
#include "native/wire/transport.h"

namespace {
bool readable(const std::optional<nlohmann::json>& j) {
    if (!j || !j->is_object()) return false;
    auto it = j->find("result");
    if (it == j->end() || !it->is_number_integer()) return false;
    // Result codes are ints: a wider number is no code (narrowed, 4294967296 would read as 0).
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Read as unsigned, since a value above the signed 64-bit range would turn negative:
    // 18446744073709551615 would read as -1.
    if (it->is_number_unsigned()) return it->get<std::uint64_t>() <= std::uint64_t(hi);
    auto v = it->get<std::int64_t>();
    return v >= lo && v <= hi;
}
}  // namespace

bool isFailedReply(const std::string& text) {
    // The transport test is needed because the failure form is itself readable: its result is the
    // integer -1.
    return wire::isTransportFailure(text) || !readable(tool::jsonToTable(text));
}

nlohmann::json decodeReply(const std::string& text) {
    if (auto j = tool::jsonToTable(text); readable(j)) return std::move(*j);
    Log::warn("reply is not a JSON object with a result");
    return nlohmann::json::parse(wire::transportFailure("malformed"));
}
