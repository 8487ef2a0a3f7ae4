/*
 * Stateless conversions between numbers, ids, versions, bit sets and text; the only side effect is
 * the error line checkStrEndsWith logs for an empty argument. Some functions build on others:
 * getElectronicNum pads its fields through the numeric zerofill, which goes through the text one,
 * and cmpVersion1 cuts its arguments with split. The table cells take their number text from
 * numberText, so a change of format here reaches them too.
 */
#include "game/common/toolText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/common/log.h"

namespace tool {

std::string numberText(double v) {
    // Whole values within the exact range of a double print as integers; so does a value that becomes
    // whole at 14 significant digits (444444444444433.3 is 444444444444430), so a number written, read
    // and written again gives the same text.
    auto whole = [](double d) { return std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 9007199254740992.0; };
    if (whole(v)) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    // The example above prints as 4.4444444444443e+14; reading it back gets rid of the exponent.
    if (double rounded = std::strtod(buf, nullptr); whole(rounded))
        return std::to_string(static_cast<long long>(rounded));
    // Remaining fractions, values past 2^53, infinities and NaN keep printf's spelling, so 1e20
    // gives "1e+20".
    return buf;
}

// Empty pieces are kept: "a||b||" split at "||" gives "a", "b" and "". The result has at least one
// element, even for an empty text.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    // An empty separator would match at start without moving it on, and the loop would never end.
    if (separator.empty()) return {text};
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(separator, start)) != std::string::npos; start = pos + separator.size())
        out.push_back(text.substr(start, pos - start));
    out.push_back(text.substr(start));
    return out;
}

std::string idList2Str(const std::vector<long long>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(ids[i]);
    }
    return out;
}

std::string zerofill(const std::string& text, int width) {
    // Longer text is returned whole, not cut. This test also keeps the unsigned subtraction below
    // from wrapping, a negative width included.
    if (static_cast<int>(text.size()) >= width) return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}
std::string zerofill(long long value, int width) { return zerofill(std::to_string(value), width); }

std::string getElectronicNum(double seconds) {
    // Negative, NaN and infinite durations read as 0; absurdly long ones are capped before the cast.
    long long total =
        seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(std::floor(std::min(seconds, 1e15))) : 0;
    // 3725.9 becomes 3725, then 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    return zerofill(total / 3600) + ":" + zerofill(total % 3600 / 60) + ":" + zerofill(total % 60);
}

std::string encodeURI(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a UTF-8 character becomes one escape per byte. The bytes must be
    // unsigned, or those from 0x80 up would index hex with a negative number.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Takes away powers of two from the highest down: 5 sets index 29 (4) and index 31 (1). A negative
// n gives all zeros, and an n beyond 32 bits sets every flag.
std::array<int, 32> d2b(long long n) {
    std::array<int, 32> flags{};
    if (n < 0) return flags;
    for (int i = 0; i < 32; ++i) {
        long long p = 1LL << (31 - i);
        if (n >= p) {
            flags[static_cast<std::size_t>(i)] = 1;
            n -= p;
        }
    }
    return flags;
}

// Parts compare as numbers, so 1.0.10 is newer than 1.0.9; equal versions give false. Missing
// parts count as 0 and parts after the third are ignored.
bool cmpVersion1(const std::string& oldVersion, const std::string& newVersion) {
    auto parts = [](const std::string& v) {
        std::array<long long, 3> n{};
        auto p = split(v, ".");
        for (std::size_t i = 0; i < 3 && i < p.size(); ++i) n[i] = std::strtoll(p[i].c_str(), nullptr, 10);
        return n;
    };
    auto [x, y, z] = parts(oldVersion);
    auto [X, Y, Z] = parts(newVersion);
    return X > x || (X >= x && Y > y) || (X >= x && Y >= y && Z > z);
}

std::string audioPath(const std::string& name) { return "Audio/" + name; }

bool checkStrEndsWith(const std::string& text, const std::string& ending) {
    if (text.empty()) {
        Log::error("tool.checkStrEndsWith() resStr is nil or not string or empty");
        return false;
    }
    if (ending.empty()) {
        Log::error("tool.checkStrEndsWith() endStr is nil or not string or empty");
        return false;
    }
    // The size test comes first because the subtraction would wrap for an ending longer than the
    // text.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace tool
