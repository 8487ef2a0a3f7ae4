/*
 * Gives log records the game's line form and routes them either to the console or to an installed
 * sink. write drops a call below the threshold, formats the values and passes a record to the
 * process logger, which comes back to lineOf through the format hook or the sink.
 */
#include "game/common/log.h"

#include <ctime>

#include "host/Clock.h"

namespace Log {

namespace {
const char* tag(logging::Level lvl) {
    switch (lvl) {
        case logging::Level::Debug: return "[DEBUG]";
        case logging::Level::Info: return "[INFO]";
        case logging::Level::Warn: return "[WARN]";
        case logging::Level::Error: return "[ERROR]";
        default: return "[FATAL]";
    }
}

// The console writes every line in the game's form once the client's logger is linked in.
const bool g_formatInstalled = (logging::setLineFormat(&lineOf), true);
}  // namespace

int level() { return static_cast<int>(logging::threshold()); }
void setLevel(int lvl) { logging::setThreshold(static_cast<logging::Level>(lvl)); }

std::string lineOf(const logging::Record& record) {
    std::time_t t = static_cast<std::time_t>(host::clock::wallSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
    return std::string(when) + tag(record.level) + std::string(record.message);
}

void setSink(Sink sink) {
    (void)g_formatInstalled;
    if (!sink) {
        logging::setSink({});
        return;
    }
    logging::setSink([sink = std::move(sink)](const logging::Record& r) {
        // Host lines and raw records go to the console even while a sink is set, so the sink gets
        // only formatted lines of the other origins.
        if (r.origin == logging::Origin::Host || r.raw)
            logging::console(r);
        else
            sink(lineOf(r));
    });
}

void write(int lvl, const std::vector<Value>& values) {
    // at has tested this already; the test here covers direct calls of write.
    if (level() > lvl) return;
    const std::string message = formatMessage(values);
    logging::write(logging::Record{static_cast<logging::Level>(lvl), logging::Origin::Game, message});
}

}  // namespace Log
