// The client's logger `Log`, on top of the process logger (log/Logger.h): one line per call,
// "<local date time><[LEVEL]><message>", lines below the level in force dropped before any formatting.
// A first argument holding "%" is a printf-style format; a format that cannot be applied is written as
// plain values instead, the text as it stands followed by the values, tab-separated.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "log/Logger.h"

namespace Log {

inline constexpr int ALL = -1;
inline constexpr int DEBUG = 0;
inline constexpr int INFO = 1;
inline constexpr int WARN = 2;
inline constexpr int ERROR = 3;
inline constexpr int FATAL = 4;
inline constexpr int OFF = 5;

using logging::formatMessage;
using logging::toText;
using logging::toValue;
using logging::Value;

// The level in force (LOG_LEVEL); WARN in this client. It is the process logger's threshold, so it
// filters the host's and the native managers' lines too.
int level();
void setLevel(int level);

// The game's line of a record: date and time, the level's tag, the message.
std::string lineOf(const logging::Record& record);

// Where the game's and the native managers' lines go: the process's standard output unless a test
// installs a sink (it receives each line as written). The host's lines keep going to the console.
using Sink = std::function<void(const std::string& line)>;
void setSink(Sink sink);

void write(int level, const std::vector<Value>& values);

template <class... A>
void at(int lvl, const A&... a) {
    if (level() > lvl) return;
    write(lvl, std::vector<Value>{toValue(a)...});
}
template <class... A>
void debug(const A&... a) {
    at(DEBUG, a...);
}
template <class... A>
void info(const A&... a) {
    at(INFO, a...);
}
template <class... A>
void warn(const A&... a) {
    at(WARN, a...);
}
template <class... A>
void error(const A&... a) {
    at(ERROR, a...);
}
template <class... A>
void fatal(const A&... a) {
    at(FATAL, a...);
}

}  // namespace Log
