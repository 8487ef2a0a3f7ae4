// The reply decoder: every process function reads its reply through it, so that a text that is not a
// JSON object with an integer `result` takes the same road as a transport failure.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The reply as a JSON object that always holds an integer `result` within int: the body, or the transport
// failure form {"result":-1,"transport":"malformed"} for anything else.
nlohmann::json decodeReply(const std::string& text);
// A reply that failed in transport or is not a JSON object with an integer `result`.
bool isFailedReply(const std::string& text);
