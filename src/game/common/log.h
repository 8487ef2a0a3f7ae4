// The client's logger: one line per call, "<local date time><[LEVEL]><message>", lines below the level
// in force dropped before any formatting. A first argument holding "%" is a printf-style format; the
// formatting is done on typed values, so a stray "%" never reads memory it was not given: a format that
// cannot be applied (an unknown conversion, too few values, a value of the wrong kind) is written as
// plain values instead, the text as it stands followed by the values, tab-separated.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Log {

inline constexpr int ALL = -1;
inline constexpr int DEBUG = 0;
inline constexpr int INFO = 1;
inline constexpr int WARN = 2;
inline constexpr int ERROR = 3;
inline constexpr int FATAL = 4;
inline constexpr int OFF = 5;

// One logged value: nil, boolean, integer, real or text.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

template <class T>
Value toValue(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, std::nullptr_t> || std::is_same_v<D, std::nullopt_t> ||
                  std::is_same_v<D, std::monostate>)
        return std::monostate{};
    else if constexpr (std::is_same_v<D, Value>)
        return v;
    else if constexpr (std::is_same_v<D, bool>)
        return v;
    else if constexpr (std::is_array_v<T>)
        return std::string(std::string_view(v));
    else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
        return v ? Value(std::string(v)) : Value{};
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return static_cast<std::int64_t>(v);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<double>(v);
    else if constexpr (std::is_convertible_v<const D&, std::string_view>)
        return std::string(std::string_view(v));
    else
        static_assert(sizeof(D) == 0, "Log: unsupported value type");
}

template <class T>
Value toValue(const std::optional<T>& v) {
    return v ? toValue(*v) : Value{};
}

// The level in force (LOG_LEVEL); WARN in this client.
int level();
void setLevel(int level);

// Where lines go: the process's standard output unless a test installs a sink.
using Sink = std::function<void(const std::string& line)>;
void setSink(Sink sink);

// Text form of a value: "nil", "true"/"false", integers plainly, reals with up to 14 significant digits.
std::string toText(const Value& v);
// The message of a log call (format or tab-joined values).
std::string formatMessage(const std::vector<Value>& values);
void write(int level, const std::vector<Value>& values);

template <class... A>
void at(int lvl, const A&... a) {
    if (level() > lvl) return;
    write(lvl, std::vector<Value>{toValue(a)...});
}
template <class... A>
void debug(const A&... a) { at(DEBUG, a...); }
template <class... A>
void info(const A&... a) { at(INFO, a...); }
template <class... A>
void warn(const A&... a) { at(WARN, a...); }
template <class... A>
void error(const A&... a) { at(ERROR, a...); }
template <class... A>
void fatal(const A&... a) { at(FATAL, a...); }

}  // namespace Log
