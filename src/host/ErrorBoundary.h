// Every call from the host into game code goes through guard(): an escaping exception is handed to
// one handler with its message and a traceback text, and the caller carries on.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace host {

using ErrorHandler = std::function<void(const std::string& message, const std::string& traceback)>;

void setErrorHandler(ErrorHandler handler);
void reportError(const std::string& message, const std::string& traceback);

// Names the host entry point being run; kept as a stack so the traceback reads innermost first.
class GuardScope {
public:
    explicit GuardScope(const char* where);
    ~GuardScope();
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;
    static std::string traceback();
};

template <class F>
bool guard(const char* where, F&& f) {
    GuardScope scope(where);
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        reportError(e.what(), GuardScope::traceback());
    } catch (...) {
        reportError("unknown exception", GuardScope::traceback());
    }
    return false;
}

}  // namespace host
