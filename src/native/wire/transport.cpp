/*
 * Builds the JSON reply that stands for a transport failure and recognises it again by its two
 * fields.
 */
#include "native/wire/transport.h"

#include <nlohmann/json.hpp>

namespace wire {

std::string transportFailure(std::string_view reason) {
    nlohmann::json j;
    j["result"] = kTransportFailureResult;
    j["transport"] = std::string(reason);
    return j.dump();
}

bool isTransportFailure(std::string_view reply) {
    // With exceptions off, malformed text parses to a discarded value, which is no object, so the
    // answer is false.
    auto j = nlohmann::json::parse(reply, nullptr, false);
    return j.is_object() && j.contains("transport") && j["transport"].is_string() && j.contains("result") &&
           j["result"].is_number_integer() && j["result"].get<long long>() == kTransportFailureResult;
}

}  // namespace wire
