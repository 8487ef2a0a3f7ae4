/*
 * Makes request ids from a random number fixed at first use and a rising count, and stamps them
 * into request bodies that lack one.
 */
#include "game/common/requestId.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "game/define/requestPairs.h"

namespace requestId {

std::string next() {
    static const std::uint64_t kRun = [] {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }();
    static std::uint64_t count = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%016llx-%llu", static_cast<unsigned long long>(kRun),
                  static_cast<unsigned long long>(++count));
    return text;
}

void stamp(const char* code, nlohmann::json& body) {
    // An id already present stays, so a body stamped twice keeps its first.
    if (body.is_object() && request::changesState(code) && !body.contains(request::kRequestIdKey))
        body[request::kRequestIdKey] = next();
}

}  // namespace requestId
