// A hand-written list module: a JSON object of named lists of records ({"ResInfo": [{...}, ...]}),
// read straight from the parsed document into typed records (ListRecords.h). Records are handed out
// as shared pointers into the loaded document, so a record obtained before a package update keeps
// its content after the module has been read again. A field of the wrong kind fails the read, named
// by its JSON pointer ("/BGList/2/layers/0/PosX: not a number"); fields the reader does not know are
// skipped, and a null field counts as left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <simdjson.h>

#include "game/data/ListRecords.h"
#include "game/data/TableModule.h"

namespace tables {

class ListModule : public TableModule {
public:
    using TableModule::TableModule;
    bool isGenerated() const override { return false; }
};

namespace listread {

// Where a value sits, kept on the stack while reading; the pointer text is built only on failure.
struct Where {
    const Where* up = nullptr;
    std::string_view key;  // empty for a list item
    std::size_t index = 0;
};
std::string pointerOf(const Where& w);

struct Reader {
    std::string& error;
    bool fail(const Where& w, const char* what) {
        error = pointerOf(w) + ": " + what;
        return false;
    }
};

bool read(Reader& r, simdjson::dom::element e, const Where& w, double& out);
bool read(Reader& r, simdjson::dom::element e, const Where& w, bool& out);
bool read(Reader& r, simdjson::dom::element e, const Where& w, std::string& out);
template <class T>
bool read(Reader& r, simdjson::dom::element e, const Where& w, std::optional<T>& out);
template <class T>
bool read(Reader& r, simdjson::dom::element e, const Where& w, std::vector<T>& out);
template <class T>
    requires requires { T::fields(); }
bool read(Reader& r, simdjson::dom::element e, const Where& w, T& out);

template <class T>
bool read(Reader& r, simdjson::dom::element e, const Where& w, std::optional<T>& out) {
    return read(r, e, w, out.emplace());
}

template <class T>
bool read(Reader& r, simdjson::dom::element e, const Where& w, std::vector<T>& out) {
    simdjson::dom::array arr;
    if (e.get_array().get(arr)) return r.fail(w, "not a list");
    out.clear();
    out.reserve(arr.size());
    std::size_t i = 0;
    for (auto item : arr) {
        Where iw{&w, {}, i++};
        if (!read(r, item, iw, out.emplace_back())) return false;
    }
    return true;
}

template <class T>
    requires requires { T::fields(); }
bool read(Reader& r, simdjson::dom::element e, const Where& w, T& out) {
    simdjson::dom::object obj;
    if (e.get_object().get(obj)) return r.fail(w, "not a record");
    static constexpr auto fields = T::fields();
    for (auto member : obj) {
        if (member.value.is_null()) continue;
        Where fw{&w, member.key, 0};
        bool ok = true;
        std::apply([&](const auto&... f) {
            (void)((member.key == f.name ? (ok = read(r, member.value, fw, out.*(f.member)), true) : false) || ...);
        }, fields);
        if (!ok) return false;
    }
    return true;
}

}  // namespace listread

// The module of one document type: Doc has a vector member per list.
template <class Doc>
class ListModuleOf : public ListModule {
public:
    using ListModule::ListModule;

    // The whole document (an empty one when nothing could be read).
    std::shared_ptr<const Doc> document() {
        ensureLoaded();
        if (doc_) return doc_;
        static const auto empty = std::make_shared<const Doc>();
        return empty;
    }
    // Record i of a list, counting from 1; none outside 1..count.
    template <class R>
    std::shared_ptr<const R> at(std::vector<R> Doc::*list, std::int64_t position) {
        auto doc = document();
        const auto& l = (*doc).*list;
        if (position < 1 || position > static_cast<std::int64_t>(l.size())) return nullptr;
        return std::shared_ptr<const R>(doc, &l[static_cast<std::size_t>(position - 1)]);
    }
    // The first record of a list for which match is true; none when no record matches.
    template <class R, class Match>
    std::shared_ptr<const R> findFirst(std::vector<R> Doc::*list, Match&& match) {
        auto doc = document();
        for (const auto& rec : (*doc).*list)
            if (match(rec)) return std::shared_ptr<const R>(doc, &rec);
        return nullptr;
    }
    template <class R>
    std::size_t count(std::vector<R> Doc::*list) {
        return ((*document()).*list).size();
    }

protected:
    bool parse(const simdjson::dom::element& root, const std::string&, std::string& error) override {
        if (root.type() != simdjson::dom::element_type::OBJECT) return (error = "/: not a JSON object of lists", false);
        auto doc = std::make_shared<Doc>();
        listread::Reader r{error};
        if (!listread::read(r, root, listread::Where{}, *doc)) return false;
        doc_ = std::move(doc);
        return true;
    }
    void clearData() override { doc_.reset(); }

private:
    std::shared_ptr<const Doc> doc_;
};

}  // namespace tables
