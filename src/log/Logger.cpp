#include "log/Logger.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace logging {

namespace {

struct State {
    Level threshold = Level::Warn;
    Sink sink;
    LineFormat format = nullptr;
};

State& state() {
    static State s;
    return s;
}

const char* levelWord(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warning";
        case Level::Error: return "error";
        default: return "fatal";
    }
}

bool asNumber(const Value& v, double& out) {
    if (auto i = std::get_if<std::int64_t>(&v)) return out = static_cast<double>(*i), true;
    if (auto d = std::get_if<double>(&v)) return out = *d, true;
    if (auto b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    if (auto s = std::get_if<std::string>(&v)) {
        char* end = nullptr;
        out = std::strtod(s->c_str(), &end);
        return end && end != s->c_str() && *end == '\0';
    }
    return false;
}

// An integer for the integer conversions: integers as they are (no detour through a real, which would
// lose digits past 2^53), reals truncated when they fit in 64 bits; none for NaN, infinities and reals
// out of range, whose conversion would be undefined.
bool asInteger(const Value& v, long long& out) {
    if (auto i = std::get_if<std::int64_t>(&v)) return out = *i, true;
    double num = 0;
    if (!asNumber(v, num) || !(num >= -9223372036854775808.0 && num < 9223372036854775808.0)) return false;
    out = static_cast<long long>(num);
    return true;
}

// Formats one conversion (directive holds "%", flags, width, precision; conv is the conversion letter).
bool formatOne(const std::string& directive, char conv, const Value& v, std::string& out) {
    char buf[512];
    int n = -1;
    double num = 0;
    long long whole = 0;
    switch (conv) {
        case 'd':
        case 'i': {
            if (!asInteger(v, whole)) return false;
            n = std::snprintf(buf, sizeof buf, (directive + "lld").c_str(), whole);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            if (!asInteger(v, whole)) return false;
            n = std::snprintf(buf, sizeof buf, (directive + "ll" + conv).c_str(),
                              static_cast<unsigned long long>(whole));
            break;
        }
        case 'c': {
            if (!asInteger(v, whole)) return false;
            n = std::snprintf(buf, sizeof buf, (directive + "c").c_str(),
                              static_cast<int>(static_cast<unsigned char>(whole)));
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            if (!asNumber(v, num)) return false;
            n = std::snprintf(buf, sizeof buf, (directive + conv).c_str(), num);
            break;
        }
        case 's':
        case 'q': {
            std::string text = toText(v);
            n = std::snprintf(buf, sizeof buf, (directive + "s").c_str(), text.c_str());
            if (n >= static_cast<int>(sizeof buf)) {  // long texts: no truncation
                out += text;
                return true;
            }
            break;
        }
        default: return false;
    }
    if (n < 0) return false;
    out.append(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
    return true;
}

// printf-style formatting over typed values; nothing when a conversion cannot be applied. Values left
// over are ignored, as printf does.
std::optional<std::string> formatPrintf(const std::string& fmt, const std::vector<Value>& args, size_t first) {
    std::string out;
    size_t argi = first;
    for (size_t i = 0; i < fmt.size();) {
        char ch = fmt[i];
        if (ch != '%') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < fmt.size() && std::string_view("-+ #0").find(fmt[j]) != std::string_view::npos) ++j;
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') ++j;
        if (j < fmt.size() && fmt[j] == '.') {
            ++j;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') ++j;
        }
        if (j >= fmt.size() || j - i > 20) return std::nullopt;
        std::string directive = fmt.substr(i, j - i);
        char conv = fmt[j];
        if (argi >= args.size() || !formatOne(directive, conv, args[argi], out)) return std::nullopt;
        ++argi;
        i = j + 1;
    }
    return out;
}
}  // namespace

Level threshold() { return state().threshold; }
void setThreshold(Level level) { state().threshold = level; }

Sink setSink(Sink sink) {
    Sink old = std::move(state().sink);
    state().sink = std::move(sink);
    return old;
}

void setLineFormat(LineFormat format) { state().format = format; }

std::string line(const Record& record) {
    if (record.raw) return std::string(record.message);
    if (state().format) return state().format(record);
    return std::string(levelWord(record.level)) + ": " + std::string(record.message);
}

void console(const Record& record) {
    std::FILE* out = record.origin == Origin::Host || record.raw ? stderr : stdout;
    const std::string text = line(record);
    std::fwrite(text.data(), 1, text.size(), out);
    if (!record.raw) std::fputc('\n', out);
    std::fflush(out);
}

void write(const Record& record) {
    if (!enabled(record.level)) return;
    // A copy, so that a sink that replaces itself while it runs stays alive until it returns.
    if (Sink sink = state().sink)
        sink(record);
    else
        console(record);
}

std::string toText(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return "nil"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.14g", d);
            return buf;
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, v);
}

std::string formatMessage(const std::vector<Value>& values) {
    if (values.empty()) return "";
    if (auto s = std::get_if<std::string>(&values[0]); s && s->find('%') != std::string::npos) {
        if (auto formatted = formatPrintf(*s, values, 1)) return *formatted;
    }
    std::string out = toText(values[0]);
    for (size_t i = 1; i < values.size(); ++i) out += "\t" + toText(values[i]);
    return out;
}

}  // namespace logging
