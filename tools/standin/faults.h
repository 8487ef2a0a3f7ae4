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
};

// "CODE:result=103,delay=500,drop,nonjson,times=1"; nothing when the text is malformed.
std::optional<std::pair<int, Fault>> parseFault(const std::string& text);
// {"code":130008,"result":103,"delayMs":0,"drop":false,"nonJson":false,"times":1}
std::optional<std::pair<int, Fault>> parseFaultJson(const nlohmann::json& j);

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
