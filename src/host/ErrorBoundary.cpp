/*
 * Keeps a stack of entry point names for the traceback and passes failures to the installed
 * handler, or to the log when none is set. This state is process-wide and has no locking, so
 * guarded calls belong on one thread.
 */
#include "host/ErrorBoundary.h"

#include <vector>
#include "log/Logger.h"

namespace host {
namespace {
ErrorHandler& handler() {
    static ErrorHandler h;
    return h;
}
std::vector<const char*>& frames() {
    static std::vector<const char*> f;
    return f;
}
bool& reporting() {
    static bool r = false;
    return r;
}
}  // namespace

void setErrorHandler(ErrorHandler h) { handler() = std::move(h); }

void reportError(const std::string& message, const std::string& traceback) {
    // A failure inside the handler itself is not reported again.
    if (reporting()) return;
    reporting() = true;
    // An exception escaping from here would leave reporting() true and silence every later report.
    try {
        if (handler())
            handler()(message, traceback);
        else
            logging::write(logging::Level::Error, logging::Origin::Host, message + "\n" + traceback);
    } catch (...) {}
    reporting() = false;
}

// Only the pointer is stored, so the text must outlive the scope.
GuardScope::GuardScope(const char* where) { frames().push_back(where); }
GuardScope::~GuardScope() { frames().pop_back(); }

std::string GuardScope::traceback() {
    std::string out = "stack traceback:\n";
    for (auto it = frames().rbegin(); it != frames().rend(); ++it) {
        out += "\t[host] in ";
        out += *it;
        out += "\n";
    }
    return out;
}

}  // namespace host
