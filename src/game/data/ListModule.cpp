#include "game/data/ListModule.h"

#include <cmath>

namespace tables::listread {

std::string pointerOf(const Where& w) {
    std::vector<const Where*> chain;
    for (const Where* p = &w; p && p->up; p = p->up) chain.push_back(p);
    if (chain.empty()) return "/";
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        if ((*it)->key.empty()) {
            out += std::to_string((*it)->index);
            continue;
        }
        for (char c : (*it)->key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return out;
}

bool read(Reader& r, simdjson::dom::element e, const Where& w, double& out) {
    switch (e.type()) {
        case simdjson::dom::element_type::INT64: out = static_cast<double>(e.get_int64().value_unsafe()); return true;
        case simdjson::dom::element_type::UINT64: out = static_cast<double>(e.get_uint64().value_unsafe()); return true;
        case simdjson::dom::element_type::DOUBLE:
            out = e.get_double().value_unsafe();
            return std::isfinite(out) || r.fail(w, "not a finite number");
        default: return r.fail(w, "not a number");
    }
}

bool read(Reader& r, simdjson::dom::element e, const Where& w, bool& out) {
    if (e.get_bool().get(out)) return r.fail(w, "not true or false");
    return true;
}

bool read(Reader& r, simdjson::dom::element e, const Where& w, std::string& out) {
    std::string_view s;
    if (e.get_string().get(s)) return r.fail(w, "not a text");
    out.assign(s);
    return true;
}

}  // namespace tables::listread
