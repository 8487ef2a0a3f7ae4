// UTF-8 helpers for text the player types: lengths in code points, cuts that never split a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::ui::utf8 {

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

}  // namespace host::ui::utf8
