/*
 * Reads injected faults from command-line text or a JSON body and keeps them in a table that
 * requests draw from. Both parsers start from a default Fault, change just the fields given and
 * return the code and fault as a pair, or nothing at the first thing that does not fit. They share
 * the range checks, so both forms accept the same delays and counts. The table holds one fault per
 * code, and take spends its uses under the table's mutex.
 */
#include "standin/faults.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace standin {

namespace {
// from_chars takes no leading space or plus sign, and stopping short of the end counts as failure:
// "-1" gives -1, while "", "+5" and "5ms" give nothing.
std::optional<int> toInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

bool validDelay(int v) { return v >= 0 && v <= kMaxFaultDelayMs; }
// Zero is refused because take lowers only counts above zero, so a 0 would act like -1 and never
// run out.
bool validTimes(int v) { return v == -1 || v >= 1; }

// A whole JSON number within int (1e35 and 3.5 are not).
std::optional<int> jsonInt(const nlohmann::json& v) {
    // Unsigned comes first because is_number_integer is true for unsigned values too, and a huge
    // one read as int64 could wrap. 3000000000 stops here, being above 2147483647.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max())) return int(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return int(i);
    }
    return std::nullopt;
}

template <class T>
std::optional<T> refuse(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}
}  // namespace

std::optional<std::pair<int, Fault>> parseFault(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    auto code = toInt(std::string_view(text).substr(0, colon));
    if (!code) return std::nullopt;
    Fault f;
    std::string_view rest = std::string_view(text).substr(colon + 1);
    // Each pass cuts one item off the front: "delay=500,drop" gives "delay=500", then "drop". "7:"
    // is a fault with all defaults, a comma after the last item passes, and an empty item before a
    // comma is refused. A repeated key keeps its last value.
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
        // Whether a value was given is part of each match, so "drop=1" and a bare "result" both
        // fall through to the refusal, as does "delay=60001".
        if (key == "result" && value)
            f.result = *value;
        else if (key == "delay" && value && validDelay(*value))
            f.delayMs = *value;
        else if (key == "times" && value && validTimes(*value))
            f.times = *value;
        else if (key == "drop" && !value)
            f.drop = true;
        else if (key == "nonjson" && !value)
            f.nonJson = true;
        else if (key == "after" && !value)
            f.afterHandler = true;
        else
            return std::nullopt;
    }
    return std::make_pair(*code, f);
}

std::optional<std::pair<int, Fault>> parseFaultJson(const nlohmann::json& j, std::string* error) {
    using Parsed = std::pair<int, Fault>;
    if (!j.is_object()) return refuse<Parsed>(error, "the body is not a JSON object");
    Fault f;
    std::optional<int> code;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        auto bad = [&](const std::string& what) {
            return refuse<Parsed>(error, "field \"" + key + "\" must be " + what);
        };
        if (key == "code" || key == "result") {
            auto n = jsonInt(v);
            if (!n) return bad("a whole number within int");
            (key == "code" ? code : f.result) = *n;
        } else if (key == "delayMs") {
            auto n = jsonInt(v);
            if (!n || !validDelay(*n)) return bad("a whole number from 0 to " + std::to_string(kMaxFaultDelayMs));
            f.delayMs = *n;
        } else if (key == "times") {
            auto n = jsonInt(v);
            if (!n || !validTimes(*n)) return bad("-1 (every request) or a whole number from 1 within int");
            f.times = *n;
        } else if (key == "drop" || key == "nonJson" || key == "afterHandler") {
            if (!v.is_boolean()) return bad("true or false");
            (key == "drop" ? f.drop : key == "nonJson" ? f.nonJson : f.afterHandler) = v.get<bool>();
        } else {
            return refuse<Parsed>(error, "unknown field \"" + key + "\"");
        }
    }
    if (!code) return refuse<Parsed>(error, "field \"code\" is missing");
    return std::make_pair(*code, f);
}

bool parseClearJson(const nlohmann::json& j, std::optional<int>& code, std::string* error) {
    // A refusal leaves the code empty too, so the caller must test the return value before reading
    // an empty code as "every code".
    code.reset();
    auto bad = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!j.is_object()) return bad("the body is not a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "code") return bad("unknown field \"" + it.key() + "\"");
    if (!j.contains("code")) return true;
    code = jsonInt(j["code"]);
    return code ? true : bad("field \"code\" must be a whole number within int");
}

void FaultTable::set(int code, const Fault& fault) {
    std::lock_guard lock(mutex_);
    // Replaces the whole fault, so uses left from an earlier one are gone and counting starts from
    // the new times.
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
    // Copied before the erase destroys the entry. With times=2 the first take returns 2 and leaves
    // 1, the second returns 1 and removes the entry; -1 stays until cleared or replaced. Lookup
    // and countdown share one lock, so two requests cannot both get the last use.
    Fault f = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return f;
}

}  // namespace standin
