// Faults injected per request code, set from the command line or the control endpoint at run time.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace standin {

struct Fault {
    std::optional<int> result;  // answer {"result": N} instead of the handler's reply
    int delayMs = 0;            // wait before answering
    bool drop = false;          // close the connection after the status line and headers
    bool nonJson = false;       // answer a text that is not JSON
    int times = -1;             // how many requests it applies to; -1 for all
    bool afterHandler = false;  // the handler runs first and its reply is lost: a drop, a text or a result
};

// Limits of a fault's fields.
inline constexpr int kMaxFaultDelayMs = 60000;

// "CODE:result=103,delay=500,drop,nonjson,after,times=1"; nothing when the text is malformed or a value is out
// of range (delay 0..kMaxFaultDelayMs, times -1 or at least 1).
std::optional<std::pair<int, Fault>> parseFault(const std::string& text);
// {"code":130008,"result":103,"delayMs":0,"drop":false,"nonJson":false,"afterHandler":false,"times":1}:
// code, result, delayMs and times whole numbers within int (and the ranges above), drop, nonJson and
// afterHandler booleans, no other field.
// Nothing when the body does not fit, with *error naming the field.
std::optional<std::pair<int, Fault>> parseFaultJson(const nlohmann::json& j, std::string* error = nullptr);
// A clear request: {"code":N} clears one code (code set), {} every code (code empty). False when the body
// does not fit, with *error naming the field.
bool parseClearJson(const nlohmann::json& j, std::optional<int>& code, std::string* error = nullptr);

class FaultTable {
public:
    void set(int code, const Fault& fault);
    void clear(int code);
    void clearAll();
    // The fault for this request, counting it against `times`.
    std::optional<Fault> take(int code);

private:
    std::mutex mutex_;
    std::unordered_map<int, Fault> faults_;
};

}  // namespace standin
