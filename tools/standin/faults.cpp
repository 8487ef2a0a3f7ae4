#include "standin/faults.h"

#include <charconv>

namespace standin {

namespace {
std::optional<int> toInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<std::pair<int, Fault>> parseFault(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    auto code = toInt(std::string_view(text).substr(0, colon));
    if (!code) return std::nullopt;
    Fault f;
    std::string_view rest = std::string_view(text).substr(colon + 1);
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        auto eq = item.find('=');
        std::string_view key = item.substr(0, eq);
        std::optional<int> value;
        if (eq != std::string_view::npos) {
            value = toInt(item.substr(eq + 1));
            if (!value) return std::nullopt;
        }
        if (key == "result" && value) f.result = *value;
        else if (key == "delay" && value) f.delayMs = *value;
        else if (key == "times" && value) f.times = *value;
        else if (key == "drop" && !value) f.drop = true;
        else if (key == "nonjson" && !value) f.nonJson = true;
        else return std::nullopt;
    }
    return std::make_pair(*code, f);
}

std::optional<std::pair<int, Fault>> parseFaultJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("code") || !j["code"].is_number_integer()) return std::nullopt;
    Fault f;
    if (j.contains("result")) {
        if (!j["result"].is_number_integer()) return std::nullopt;
        f.result = j["result"].get<int>();
    }
    f.delayMs = j.value("delayMs", 0);
    f.drop = j.value("drop", false);
    f.nonJson = j.value("nonJson", false);
    f.times = j.value("times", -1);
    return std::make_pair(j["code"].get<int>(), f);
}

void FaultTable::set(int code, const Fault& fault) {
    std::lock_guard lock(mutex_);
    faults_[code] = fault;
}

void FaultTable::clear(int code) {
    std::lock_guard lock(mutex_);
    faults_.erase(code);
}

void FaultTable::clearAll() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::take(int code) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(code);
    if (it == faults_.end()) return std::nullopt;
    Fault f = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return f;
}

}  // namespace standin
