// A hand-written list module: a JSON object of named lists of records ({"ResInfo": [{...}, ...]}),
// read straight from the parsed document into typed records (ListRecords.h). Records are handed out
// as shared pointers into the loaded document, so a record obtained before a package update keeps
// its content after the module has been read again. The document's text fields view one arena that
// lives beside it (ListText.h); a copied record owns its texts. A field of the wrong kind fails the
// read, named by its JSON pointer ("/BGList/2/layers/0/PosX: not a number"); fields the reader does
// not know are skipped, and a null field counts as left out.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "game/data/ListRecords.h"
#include "game/data/TableModule.h"
#include "game/data/TextArena.h"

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
    TextArena& texts;  // the document's texts
    bool fail(const Where& w, const char* what) {
        error = pointerOf(w) + ": " + what;
        return false;
    }
};

// Numbers, flags and texts are most of what a list holds: read inline.
inline bool read(Reader& r, simdjson::dom::element e, const Where& w, double& out) {
    if (!e.get_double().get(out)) return std::isfinite(out) || r.fail(w, "not a finite number");
    return r.fail(w, "not a number");
}
inline bool read(Reader& r, simdjson::dom::element e, const Where& w, bool& out) {
    return !e.get_bool().get(out) || r.fail(w, "not true or false");
}
inline bool read(Reader& r, simdjson::dom::element e, const Where& w, std::string& out) {
    std::string_view s;
    if (e.get_string().get(s)) return r.fail(w, "not a text");
    out.assign(s);
    return true;
}
inline bool read(Reader& r, simdjson::dom::element e, const Where& w, ListText& out) {
    std::string_view s;
    if (e.get_string().get(s)) return r.fail(w, "not a text");
    out = ListText::viewOf(r.texts.copy(s));
    return true;
}
template <class T>
bool read(Reader& r, simdjson::dom::element e, const Where& w, std::optional<T>& out);
template <class T>
bool read(Reader& r, simdjson::dom::element e, const Where& w, std::vector<T>& out);
template <class T>
struct FieldsOf;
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
    if constexpr (requires { T::fields(); }) {
        typename FieldsOf<T>::Order order;
        for (auto item : arr) {
            Where iw{&w, {}, i++};
            if (!readRecord(r, item, iw, out.emplace_back(), order)) return false;
        }
    } else {
        for (auto item : arr) {
            Where iw{&w, {}, i++};
            if (!read(r, item, iw, out.emplace_back())) return false;
        }
    }
    return true;
}

// The fields of a record type: their names in declaration order, and a read of field i.
template <class T>
struct FieldsOf {
    static constexpr auto fields = T::fields();
    static constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
    static constexpr auto names =
        std::apply([](const auto&... f) { return std::array<std::string_view, count>{f.name...}; }, fields);

    // The records of one list write their keys in one order: after[k] is the field that followed field
    // k - 1 (after[0]: the first key) in the last record read, tried first for the next record.
    struct Order {
        std::array<std::size_t, count + 1> after;
        Order() {
            for (std::size_t i = 0; i <= count; ++i) after[i] = i;
        }
    };
    // The index of the field with that name, trying `hint` first; count when none has it.
    static std::size_t find(std::string_view key, std::size_t hint) {
        if (hint < count && names[hint] == key) return hint;
        for (std::size_t i = 0; i < count; ++i)
            if (names[i] == key) return i;
        return count;
    }
    static bool readField(Reader& r, simdjson::dom::element v, const Where& w, T& out, std::size_t index) {
        return readAt(r, v, w, out, index, std::make_index_sequence<count>{});
    }

private:
    template <std::size_t... I>
    static bool readAt(Reader& r, simdjson::dom::element v, const Where& w, T& out, std::size_t index,
                       std::index_sequence<I...>) {
        bool ok = true;
        (void)((index == I ? (ok = read(r, v, w, out.*(std::get<I>(fields).member)), true) : false) || ...);
        return ok;
    }
};

template <class T>
bool readRecord(Reader& r, simdjson::dom::element e, const Where& w, T& out, typename FieldsOf<T>::Order& order) {
    using F = FieldsOf<T>;
    simdjson::dom::object obj;
    if (e.get_object().get(obj)) return r.fail(w, "not a record");
    std::size_t prev = 0;  // the field matched last, + 1
    for (auto member : obj) {
        std::size_t i = F::find(member.key, order.after[prev]);
        if (i == F::count) continue;  // a key the reader does not know
        order.after[prev] = i;
        prev = i + 1;
        if (member.value.is_null()) continue;
        if (!F::readField(r, member.value, Where{&w, member.key, 0}, out, i)) return false;
    }
    return true;
}

template <class T>
requires requires { T::fields(); }
bool read(Reader& r, simdjson::dom::element e, const Where& w, T& out) {
    typename FieldsOf<T>::Order order;
    return readRecord(r, e, w, out, order);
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
        auto held = std::make_shared<Held>();
        listread::Reader r{error, held->texts};
        if (!listread::read(r, root, listread::Where{}, held->doc)) return false;
        doc_ = std::shared_ptr<const Doc>(held, &held->doc);
        return true;
    }
    void clearData() override { doc_.reset(); }

private:
    // A document and the texts its records view (declared first, so destroyed after the records).
    struct Held {
        TextArena texts;
        Doc doc;
    };
    std::shared_ptr<const Doc> doc_;
};

}  // namespace tables
