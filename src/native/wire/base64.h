// Standard base64 (RFC 4648 alphabet, "=" padding) for cipher bodies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wire {

std::string base64Encode(std::string_view bytes);
// Strict decoding: padding required, no whitespace, no characters outside the alphabet.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace wire
