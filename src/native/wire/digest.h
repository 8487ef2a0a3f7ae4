// Request signature digest: the lowercase hexadecimal MD5 of the text's bytes (32 characters), of which
// `length` characters starting at `offset` are sent. The account and operations services use (2, 30),
// the game login and guest binding (2, 28). A slice reaching past the end is cut at the end; a negative
// offset or length, or an offset past the end, gives "".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wire {

// Bytes as lowercase hexadecimal.
std::string hexLower(const unsigned char* bytes, size_t n);
std::string md5Hex(std::string_view text);
std::string md5Slice(std::string_view text, int offset, int length);

}  // namespace wire
