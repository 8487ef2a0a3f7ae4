// UTF-8 helpers: decoding for text layout, and lengths and cuts that never split a character for text
// the player types.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::utf8 {

// Byte length of the well-formed sequence starting at s[i], or 0 when the bytes there are not one
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t sequenceLength(std::string_view s, std::size_t i);
// Drops every byte that is not part of a well-formed sequence.
std::string sanitize(std::string_view s);
// Code points of well-formed text.
std::size_t length(std::string_view s);
// The first maxCodePoints code points of well-formed text.
std::string truncate(std::string_view s, std::size_t maxCodePoints);
// Removes the last code point of well-formed text; false when it is empty.
bool popBack(std::string& s);
// Byte length of the sequence at s[i] for stepping through any text: a malformed byte counts as one.
std::size_t stepLength(std::string_view s, std::size_t i);
// Code points of any text; a malformed byte becomes U+FFFD.
std::u32string decode(std::string_view s);

}  // namespace host::utf8
