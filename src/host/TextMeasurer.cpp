/*
 * Measures text with a replaceable measurer and breaks it into lines. layoutLines cuts the text at
 * newlines and passes each line to wrapLine, which splits it into tokens and fills lines greedily.
 * The layout takes its widths from the function the caller passes in and never asks the installed
 * measurer itself. The wide code point test is used by both the default metric and the tokenizer,
 * so changing a range changes widths and break points together.
 */
#include "host/TextMeasurer.h"

#include "host/Utf8.h"

namespace host {

namespace {

// A function-local static exists from its first use, so a measurer can be installed even during
// the static initialisation of another file.
std::shared_ptr<TextMeasurer>& installed() {
    static std::shared_ptr<TextMeasurer> m;
    return m;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Lets a width that equals the box through despite float rounding.
constexpr float kFitSlack = 1e-3f;

}  // namespace

// At font size 20, two Latin letters and one ideograph make 0.5 + 0.5 + 1 = 2 units, a width of
// 40. The font name plays no part.
float DefaultTextMeasurer::measureWidth(std::string_view utf8, const std::string&, float fontSize) const {
    float units = 0;
    for (char32_t c : utf8::decode(utf8)) {
        if (c < 0x20 || c == 0x7F) continue;  // control characters take no room
        units += text::isWideCodePoint(c) ? 1.0f : kDefaultNarrowFactor;
    }
    return units * fontSize;
}

float DefaultTextMeasurer::lineHeight(const std::string&, float fontSize) const {
    return fontSize * kDefaultLineFactor;
}

void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { installed() = std::move(measurer); }

// The reference is to be used at once, not kept: installing another measurer may destroy the one
// it refers to.
const TextMeasurer& getTextMeasurer() {
    static const DefaultTextMeasurer fallback;
    auto& m = installed();
    if (m) return *m;
    return fallback;
}

namespace text {

bool isWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||    // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303E) ||    // CJK radicals, symbols and punctuation
           (c >= 0x3041 && c <= 0x33FF) ||    // kana, Bopomofo, compatibility
           (c >= 0x3400 && c <= 0x4DBF) ||    // ideographs, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||    // Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||    // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||    //
           (c >= 0x1F300 && c <= 0x1F64F) ||  // pictographs, emoticons
           (c >= 0x1F900 && c <= 0x1F9FF) ||  //
           (c >= 0x20000 && c <= 0x3FFFD);    // ideographs, planes 2 and 3
}

namespace {

// text points into the tokenized line, so a token must not outlive that line's storage.
struct Token {
    std::string_view text;
    bool space;
};

// Words (runs of narrow code points), runs of spaces, and single wide code points.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t start = i;
        std::size_t n = utf8::stepLength(line, i);
        // Taking element 0 requires that every step decodes to at least one code point.
        char32_t c = utf8::decode(line.substr(i, n))[0];
        if (isWideCodePoint(c)) {
            out.push_back({line.substr(i, n), false});
            i += n;
            continue;
        }
        // A run goes on while the kind stays the same: "ab  cd" gives "ab", two spaces, "cd". The
        // inner loop starts at the code point just read, so it moves on by at least one step.
        bool space = isSpace(c);
        while (i < line.size()) {
            std::size_t m = utf8::stepLength(line, i);
            char32_t d = utf8::decode(line.substr(i, m))[0];
            if (isWideCodePoint(d) || isSpace(d) != space) break;
            i += m;
        }
        out.push_back({line.substr(start, i - start), space});
    }
    return out;
}

// cur is the line being filled. Spaces are held back until the next word shows whether they stand
// inside a line or at a wrap point. With every character 1 wide and a box of 5, "aa bb cc" gives
// "aa bb" and "cc".
void wrapLine(std::string_view line, float maxWidth, const std::function<float(std::string_view)>& widthOf,
              std::vector<std::string>& out) {
    std::string cur, spaces;
    bool firstLine = true;  // leading spaces of a paragraph stay; those at a wrap point go
    // Measures the whole candidate line instead of adding up token widths, so widths that depend
    // on neighbouring characters come out right.
    auto fits = [&](const std::string& s) { return widthOf(s) <= maxWidth + kFitSlack; };
    auto flush = [&] {
        // A moved-from string has unspecified content, hence the clear that follows.
        out.push_back(std::move(cur));
        cur.clear();
        firstLine = false;
    };
    for (const Token& t : tokenize(line)) {
        if (t.space) {
            spaces += t.text;
            continue;
        }
        std::string lead = (cur.empty() && !firstLine) ? std::string() : spaces;
        spaces.clear();
        std::string cand = cur + lead + std::string(t.text);
        if (fits(cand)) {
            cur = std::move(cand);
            continue;
        }
        // The candidate is given up together with its spaces, and the new line starts from the
        // bare word. With cur empty there is no line to close.
        if (!cur.empty()) {
            flush();
            std::string word(t.text);
            if (fits(word)) {
                cur = std::move(word);
                continue;
            }
        }
        // A word wider than the box breaks between code points, at least one per line.
        for (std::size_t i = 0; i < t.text.size();) {
            std::size_t n = utf8::stepLength(t.text, i);
            std::string next = cur + std::string(t.text.substr(i, n));
            // The test for an empty cur keeps a code point wider than the box from producing blank
            // lines. With 1 per character and a box of 4, "abcdef" gives "abcd", while "ef" stays
            // in cur for the next word to join.
            if (!cur.empty() && !fits(next)) {
                flush();
                next = std::string(t.text.substr(i, n));
            }
            cur = std::move(next);
            i += n;
        }
    }
    // Trailing spaces stay only if all of them fit. A line of nothing but too many spaces
    // therefore becomes one empty line.
    if (!spaces.empty() && fits(cur + spaces)) cur += spaces;
    out.push_back(std::move(cur));
}

}  // namespace

// Empty text gives no lines at all, but a final newline opens one more: "a\n" gives "a" and "".
std::vector<std::string> layoutLines(std::string_view text, float maxWidth,
                                     const std::function<float(std::string_view)>& widthOf) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Removes the carriage return of a CRLF line end, which would otherwise stay in the
        // output.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (maxWidth <= 0 || line.empty())
            out.emplace_back(line);
        else
            wrapLine(line, maxWidth, widthOf, out);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace text
}  // namespace host
