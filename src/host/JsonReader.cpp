/*
 * Parses a JSON text into a document the reader owns and hands out views, which pair a raw pointer
 * into that document with the JSON pointer of the value. The typed reads by key share one lookup
 * that checks presence and type; faults flow back to the reader, which counts them and passes a
 * line to the report function. Views own nothing, so the reader must outlive them, and parsing
 * again or replacing the document leaves views of its old contents dangling.
 */
#include "host/JsonReader.h"

#include <cmath>
#include <limits>

#include "host/HostLog.h"

namespace host {

namespace {
const nlohmann::json& nullJson() {
    static const nlohmann::json none;
    return none;
}

// The range is checked as a double, before the narrowing: 1e39 is a finite double but beyond the
// largest float, about 3.4e38, so it is refused. Integers pass too, 3 reading as 3.0.
bool finiteFloat(const nlohmann::json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}
bool wholeNumber(const nlohmann::json& v) {
    // is_number_integer() is also true for unsigned values, so those are compared with INT64_MAX:
    // 9223372036854775808 is refused, as it does not fit an int64_t.
    if (v.is_number_integer()) return !v.is_number_unsigned() || v.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    // 2.0 passes and 2.5 does not; the bound lies just under 2^63, about 9.22e18, which keeps the
    // later cast to int64_t defined.
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18;
}
bool anything(const nlohmann::json&) { return true; }
bool isObject(const nlohmann::json& v) { return v.is_object(); }
bool isArray(const nlohmann::json& v) { return v.is_array(); }
bool isString(const nlohmann::json& v) { return v.is_string(); }
bool isBool(const nlohmann::json& v) { return v.is_boolean(); }
}  // namespace

std::string jsonPointer(std::string_view parent, std::string_view key) {
    std::string out(parent);
    out += '/';
    // Going character by character keeps the '~' of an inserted "~1" from being escaped again: key
    // "a/b~c" under "/x" gives "/x/a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string jsonPointer(std::string_view parent, std::size_t index) {
    return std::string(parent) + "/" + std::to_string(index);
}

JsonReader::JsonReader(std::string kind, std::string file, Report report)
    : kind_(std::move(kind)), file_(std::move(file)), report_(std::move(report)) {
    if (!report_) report_ = [](const std::string& line) { warn(line); };
}

bool JsonReader::parse(std::string_view text) {
    try {
        doc_ = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number beyond a double (1e5959)
        // The null document makes later reads through root() come back as none instead of showing
        // what was held before.
        doc_ = nullptr;
        bad("", std::string("not JSON (") + e.what() + ")");
        return false;
    }
}

void JsonReader::bad(std::string_view pointer, std::string_view what) {
    ++problems_;
    std::string line = kind_ + " " + file_ + ": ";
    if (!pointer.empty()) line += std::string(pointer) + ": ";
    line += what;
    report_(line);
}

const nlohmann::json& JsonView::value() const { return value_ ? *value_ : nullJson(); }

bool JsonView::has(std::string_view key) const {
    return value_ && value_->is_object() && value_->find(key) != value_->end();
}

void JsonView::bad(std::string_view what) const {
    if (reader_) reader_->bad(pointer_, what);
}

// Finds a key and tests its value with fits. Absence is reported only for Required, a wrong type
// in either case; an explicit null is a wrong type for all but field(). The empty view returned on
// failure carries no reader, so reads below it stay silent: a missing required object gives one
// report, not one more for each required field inside it.
JsonView JsonView::member(std::string_view key, Need need, const char* expected,
                          bool (*fits)(const nlohmann::json&)) const {
    const std::string at = jsonPointer(pointer_, key);
    if (!value_ || !value_->is_object()) {
        if (need == Required && reader_) reader_->bad(at, "missing");
        return {};
    }
    auto it = value_->find(key);
    if (it == value_->end()) {
        if (need == Required && reader_) reader_->bad(at, "missing");
        return {};
    }
    if (!fits(*it)) {
        if (reader_) reader_->bad(at, std::string("expected ") + expected);
        return {};
    }
    return JsonView(reader_, &*it, at);
}

JsonView JsonView::field(std::string_view key, Need need) const { return member(key, need, "a value", anything); }
JsonView JsonView::object(std::string_view key, Need need) const {
    // The host:: is needed, since a plain isObject here would name the view's own method.
    return member(key, need, "an object", host::isObject);
}
JsonView JsonView::array(std::string_view key, Need need) const { return member(key, need, "a list", host::isArray); }

std::optional<float> JsonView::number(std::string_view key, Need need) const {
    auto v = member(key, need, "a number", finiteFloat);
    if (!v) return std::nullopt;
    return static_cast<float>(v.value_->get<double>());
}

std::optional<std::int64_t> JsonView::integer(std::string_view key, Need need) const {
    auto v = member(key, need, "a whole number", wholeNumber);
    if (!v) return std::nullopt;
    return v.value_->is_number_integer() ? v.value_->get<std::int64_t>()
                                         : static_cast<std::int64_t>(v.value_->get<double>());
}

std::optional<std::string> JsonView::text(std::string_view key, Need need) const {
    auto v = member(key, need, "a text", isString);
    if (!v) return std::nullopt;
    return v.value_->get<std::string>();
}

std::optional<bool> JsonView::flag(std::string_view key, Need need) const {
    auto v = member(key, need, "true or false", isBool);
    if (!v) return std::nullopt;
    return v.value_->get<bool>();
}

std::size_t JsonView::size() const {
    // The library's size() gives 1 for a number or a text, so scalars are ruled out first.
    return value_ && (value_->is_array() || value_->is_object()) ? value_->size() : 0;
}

JsonView JsonView::at(std::size_t index) const {
    // An index past the end gives an empty view without a report; operator[] on a const list does
    // no bounds check of its own.
    if (!value_ || !value_->is_array() || index >= value_->size()) return {};
    return JsonView(reader_, &(*value_)[index], jsonPointer(pointer_, index));
}

std::vector<JsonView> JsonView::items() const {
    std::vector<JsonView> out;
    if (!value_ || !value_->is_array()) return out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) out.emplace_back(reader_, &(*value_)[i], jsonPointer(pointer_, i));
    return out;
}

std::vector<std::pair<std::string, JsonView>> JsonView::members() const {
    std::vector<std::pair<std::string, JsonView>> out;
    if (!value_ || !value_->is_object()) return out;
    // Members come sorted by key, as the library stores them, not in the order of the text.
    for (auto it = value_->begin(); it != value_->end(); ++it)
        out.emplace_back(it.key(), JsonView(reader_, &*it, jsonPointer(pointer_, it.key())));
    return out;
}

std::optional<float> JsonView::asNumber() const {
    if (!value_) return std::nullopt;
    if (!finiteFloat(*value_)) return bad("expected a number"), std::nullopt;
    return static_cast<float>(value_->get<double>());
}

std::optional<std::int64_t> JsonView::asInteger() const {
    if (!value_) return std::nullopt;
    if (!wholeNumber(*value_)) return bad("expected a whole number"), std::nullopt;
    return value_->is_number_integer() ? value_->get<std::int64_t>() : static_cast<std::int64_t>(value_->get<double>());
}

std::optional<std::string> JsonView::asText() const {
    if (!value_) return std::nullopt;
    if (!value_->is_string()) return bad("expected a text"), std::nullopt;
    return value_->get<std::string>();
}

}  // namespace host
