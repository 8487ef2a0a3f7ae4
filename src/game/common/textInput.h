// Text a player types (a chat line, a name, a notice, a search): checked as UTF-8, trimmed of the
// blanks around it, measured and cut in characters, never inside a character's bytes.
#pragma once

#include <cstddef>
#include <string>

namespace textInput {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
inline bool isUtf8(const std::string& text);
// The number of characters of well-formed UTF-8 text.
inline std::size_t length(const std::string& text);
// The first `chars` characters of well-formed UTF-8 text (all of it when it has fewer).
inline std::string prefix(const std::string& text, std::size_t chars);
// text without the blanks before and after it: ASCII white space and the ideographic space U+3000.
inline std::string trimmed(const std::string& text);

// What is wrong with a typed text, if anything.
enum class Problem { none, empty, tooLong, notText };
struct Checked {
    std::string text;  // trimmed
    Problem problem = Problem::none;
};
// The trimmed text and whether it may be sent: not empty, at most maxChars characters, valid UTF-8.
inline Checked check(const std::string& typed, std::size_t maxChars);

// ---- Definitions ----

namespace detail {

// The length of the sequence that starts at text[i], or 0 when it is not well-formed.
inline std::size_t sequenceAt(const std::string& text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char d = byte(i + 1);
    if (c == 0xE0 && d < 0xA0) return 0;   // overlong
    if (c == 0xED && d >= 0xA0) return 0;  // surrogate
    if (c == 0xF0 && d < 0x90) return 0;   // overlong
    if (c == 0xF4 && d >= 0x90) return 0;  // above U+10FFFF
    return n;
}

inline bool asciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

inline constexpr const char* kIdeographicSpace = "\xE3\x80\x80";

}  // namespace detail

inline bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = detail::sequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

inline std::size_t length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

inline std::string prefix(const std::string& text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t taken = 0; i < text.size() && taken < chars; ++taken) {
        std::size_t n = detail::sequenceAt(text, i);
        i += n == 0 ? 1 : n;
    }
    return text.substr(0, i);
}

inline std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    for (;;) {
        if (begin < end && detail::asciiBlank(text[begin]))
            ++begin;
        else if (end - begin >= 3 && text.compare(begin, 3, detail::kIdeographicSpace) == 0)
            begin += 3;
        else
            break;
    }
    for (;;) {
        if (end > begin && detail::asciiBlank(text[end - 1]))
            --end;
        else if (end - begin >= 3 && text.compare(end - 3, 3, detail::kIdeographicSpace) == 0)
            end -= 3;
        else
            break;
    }
    return text.substr(begin, end - begin);
}

inline Checked check(const std::string& typed, std::size_t maxChars) {
    Checked out{trimmed(typed)};
    if (!isUtf8(out.text))
        out.problem = Problem::notText;
    else if (out.text.empty())
        out.problem = Problem::empty;
    else if (length(out.text) > maxChars)
        out.problem = Problem::tooLong;
    return out;
}

}  // namespace textInput
