// The one form in which a transport failure reaches a request's callback:
//
//   {"result":-1,"transport":"<reason>"}
//
// It is valid JSON with a non-zero integer `result`, so every process function reads it as a failed
// reply. -1 is no server result code (those are positive, 101 to 999), so a failure is never taken for a
// session code such as 103. Reasons: "refused" (no connection), "timeout", "status <n>" (HTTP status
// other than 2xx), "cipher" (a ciphered reply that fails authentication, or a ciphered request without
// a usable key), "oversize" (reply above the size cap), "url" (not an http or https URL), "io" (any other
// transport error).
#pragma once

#include <string>
#include <string_view>

namespace wire {

inline constexpr int kTransportFailureResult = -1;

std::string transportFailure(std::string_view reason);
// True when the text is the transport-failure form (for logging and tests; callers need not ask).
bool isTransportFailure(std::string_view reply);

}  // namespace wire
