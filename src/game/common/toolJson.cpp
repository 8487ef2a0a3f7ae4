/*
 * Parses client JSON into a tree and writes trees back as text, with a second path for flat
 * records that needs no tree. jsonToTable parses, then fold rewrites the result in place from the
 * leaves up. tableToJson recurses through write, while FlatRecord::text joins members that add has
 * already serialised; both escape through writeString, which keeps the two outputs alike. Depth is
 * capped both ways with different outcomes: reading fails as a whole, writing puts null at the
 * spot.
 */
#include "game/common/toolJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/common/toolText.h"

namespace tool {
namespace {
constexpr int kMaxDepth = 512;

using json = nlohmann::json;

// Folds the "__hash" and "__array" members back; false when nested too deep.
bool fold(json& v, int depth) {
    if (depth > kMaxDepth) return false;
    if (v.is_array()) {
        for (auto& e : v)
            if (!fold(e, depth + 1)) return false;
        return true;
    }
    if (!v.is_object()) return true;
    // Children come first, so values lifted out of "__hash" below are already folded.
    for (auto& [k, e] : v.items())
        if (!fold(e, depth + 1)) return false;
    auto hash = v.find("__hash");
    if (hash != v.end() && hash->is_array()) {
        json rest = json::array();
        // A trailing key without a value is dropped. From ["a", 1, 2, "x"], a becomes a member
        // holding 1 and [2, "x"] stays in "__hash".
        for (std::size_t i = 0; i + 1 < hash->size(); i += 2) {
            const json& key = (*hash)[i];
            // A member already present wins, and the pair with the same key is discarded.
            if (key.is_string() && !v.contains(key.get<std::string>()))
                v[key.get<std::string>()] = (*hash)[i + 1];
            else if (!key.is_string()) {
                rest.push_back(key);
                rest.push_back((*hash)[i + 1]);
            }
        }
        if (rest.empty())
            v.erase("__hash");
        else
            v["__hash"] = std::move(rest);
    }
    // Has to follow the "__hash" step, which may leave "__array" alone:
    // {"__array":[1,2],"__hash":[]} becomes [1,2].
    if (v.size() == 1 && v.contains("__array") && v["__array"].is_array()) {
        // Moved to a local first, because assigning to v destroys the object that holds the list.
        json list = std::move(v["__array"]);
        v = std::move(list);
    }
    return true;
}

// Appends unescaped runs in one go. For a"b, the quote at index 1 flushes a, writes its escape and
// sets plain to 2, so the final append adds b.
void writeString(const std::string& s, std::string& out) {
    out += '"';
    std::size_t plain = 0;  // start of the run of characters written as they are
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and caught by the 0x20 test.
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != 0x7f && c != '"' && c != '\\') continue;
        out.append(s, plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
        }
    }
    out.append(s, plain);
    out += '"';
}

void writeNumber(double d, std::string& out) { out += std::isfinite(d) ? numberText(d) : "null"; }

void write(const json& v, std::string& out, int depth) {
    if (depth > kMaxDepth) {
        out += "null";
        return;
    }
    switch (v.type()) {
        case json::value_t::object:
        case json::value_t::array: {
            // An empty list therefore reads back as a record, not as a list.
            if (v.empty()) {
                out += "{}";
                return;
            }
            bool obj = v.is_object();
            out += obj ? '{' : '[';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                if (obj) {
                    writeString(it.key(), out);
                    out += ':';
                }
                write(*it, out, depth + 1);
            }
            out += obj ? '}' : ']';
            return;
        }
        case json::value_t::string: writeString(v.get_ref<const std::string&>(), out); return;
        case json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
        // Integers skip writeNumber and its double, so values above 2^53 keep their exact digits.
        case json::value_t::number_integer: out += std::to_string(v.get<std::int64_t>()); return;
        case json::value_t::number_unsigned: out += std::to_string(v.get<std::uint64_t>()); return;
        case json::value_t::number_float: writeNumber(v.get<double>(), out); return;
        default: out += "null"; return;
    }
}

}  // namespace

std::optional<json> jsonToTable(const std::string& text) {
    // The false turns a syntax error into a discarded value instead of an exception. The text null
    // is valid and yields a JSON null, not nullopt.
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    if (!fold(v, 0)) return std::nullopt;
    return v;
}

std::string tableToJson(const json& value) {
    std::string out;
    write(value, out, 0);
    return out;
}

FlatRecord& FlatRecord::add(std::string key, std::int64_t value) {
    if (members_.empty()) members_.reserve(8);
    members_.emplace_back(std::move(key), std::to_string(value));
    return *this;
}

FlatRecord& FlatRecord::add(std::string key, const std::string& value) {
    if (members_.empty()) members_.reserve(8);
    std::string text;
    text.reserve(value.size() + 2);
    writeString(value, text);
    members_.emplace_back(std::move(key), std::move(text));
    return *this;
}

bool FlatRecord::has(const std::string& key) const {
    return std::any_of(members_.begin(), members_.end(), [&](const auto& m) { return m.first == key; });
}

// Sorts pointers, leaving members_ in insertion order. After add("b", 1), add("a", 2), add("b", 3)
// the result is {"a":2,"b":1}.
std::string FlatRecord::text() const {
    if (members_.empty()) return "{}";
    std::vector<const std::pair<std::string, std::string>*> sorted;
    sorted.reserve(members_.size());
    for (const auto& m : members_) sorted.push_back(&m);
    // Stable, so a key added twice keeps its first value, as a JSON record would.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    // Two braces, plus two quotes, a colon and a comma per member; escapes in keys can still make
    // the string grow.
    std::size_t size = 2;
    for (const auto& m : members_) size += m.first.size() + m.second.size() + 4;
    std::string out;
    out.reserve(size);
    out += '{';
    const std::string* last = nullptr;
    for (const auto* m : sorted) {
        if (last && *last == m->first) continue;
        if (last) out += ',';
        last = &m->first;
        writeString(m->first, out);
        out += ':';
        out += m->second;
    }
    out += '}';
    return out;
}

}  // namespace tool
