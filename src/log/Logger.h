// The one logger of the process, below every other layer: host, native and game all write through it.
//
// A record is a level, the layer it comes from and its message. Records below the level in force are
// dropped before any formatting. Records go to the sink when one is installed (tests capture them
// there), else to the console: host records (and raw text) on standard error, native and game records
// on standard output, each as the installed line format writes it ("warning: <message>" until a layer above
// installs its own; the game installs its dated line format).
//
// Values are typed (nil, boolean, integer, real, text); a message of several values is the values as
// text joined by tabs, and a first value holding "%" is a printf-style format applied to the values
// that follow. The formatting works on the typed values, so a stray "%" never reads memory it was not
// given: a format that cannot be applied (an unknown conversion, too few values, a value of the wrong
// kind) is written as plain values instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace logging {

// Ordered levels; a threshold of All lets everything through, Off nothing.
enum class Level : int { All = -1, Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4, Off = 5 };
enum class Origin { Host, Native, Game };

struct Record {
    Level level = Level::Warn;
    Origin origin = Origin::Game;
    std::string_view message;
    // Text for the console as it stands (a block of the error handler): no line format, no newline added.
    bool raw = false;
};

Level threshold();
void setThreshold(Level level);
inline bool enabled(Level level) { return static_cast<int>(level) >= static_cast<int>(threshold()); }

// Where records go; an empty sink means the console. setSink returns the sink it replaces.
using Sink = std::function<void(const Record&)>;
Sink setSink(Sink sink);
// The line a record makes on the console (without the line feed).
using LineFormat = std::string (*)(const Record&);
void setLineFormat(LineFormat format);
std::string line(const Record& record);
// Writes the record to the console, whatever sink is installed.
void console(const Record& record);

void write(const Record& record);
inline void write(Level level, Origin origin, std::string_view message) {
    if (enabled(level)) write(Record{level, origin, message});
}

// ---- typed values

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
        static_assert(sizeof(D) == 0, "logging: unsupported value type");
}

template <class T>
Value toValue(const std::optional<T>& v) {
    return v ? toValue(*v) : Value{};
}

// "nil", "true"/"false", integers plainly, reals with up to 14 significant digits, texts as they are.
std::string toText(const Value& v);
// The message of several values: a printf-style format when the first holds "%" and it applies,
// else the values as text joined by tabs.
std::string formatMessage(const std::vector<Value>& values);

template <class... A>
void emit(Origin origin, Level level, const A&... a) {
    if (!enabled(level)) return;
    const std::string message = formatMessage(std::vector<Value>{toValue(a)...});
    write(Record{level, origin, message});
}

// The writing functions of one layer: using Log = logging::Channel<logging::Origin::Native>;
template <Origin O>
struct Channel {
    template <class... A>
    static void debug(const A&... a) {
        emit(O, Level::Debug, a...);
    }
    template <class... A>
    static void info(const A&... a) {
        emit(O, Level::Info, a...);
    }
    template <class... A>
    static void warn(const A&... a) {
        emit(O, Level::Warn, a...);
    }
    template <class... A>
    static void error(const A&... a) {
        emit(O, Level::Error, a...);
    }
};

}  // namespace logging
