/*
 * Storage, copying, conversion and comparison for a table cell that is empty, a number, a text or
 * a list of texts. kind_ and store_ together tell which member of p_ is in use and whether it is
 * on the heap, so they have to change together with p_. Copied texts and lists get storage of
 * their own, while the readers hand out views into the cell's storage. The free functions at the
 * end hold the number rules that go with it.
 */
#include "game/data/Cell.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "game/common/toolText.h"

namespace tables {

// A list of its own: the texts and the views the cell hands out over them.
struct Cell::OwnedList {
    List texts;
    std::vector<std::string_view> views;
    // The views point into texts, so they are taken only once it is complete; changing texts later
    // could leave them dangling.
    explicit OwnedList(Items items) : texts(items.begin(), items.end()) { views.assign(texts.begin(), texts.end()); }
};

void Cell::tooLong() { throw std::length_error("table cell longer than 4 GiB"); }

Cell::Cell(const List& list) {
    // A temporary array of views is enough, since ownList copies the characters before it returns.
    std::vector<std::string_view> views(list.begin(), list.end());
    ownList(views);
}

// Overwrites the fields without freeing anything, so the cell must not hold heap storage when this
// is called. The same goes for ownList.
void Cell::ownText(std::string_view s) {
    size_ = checkedSize(s.size());
    kind_ = Kind::Text;
    if (s.size() <= kInline) {
        store_ = Store::Inline;
        // An empty view may have a null pointer, which memcpy must not get even for zero bytes.
        if (!s.empty()) std::memcpy(p_.chars, s.data(), s.size());
        return;
    }
    char* heap = new char[s.size()];
    std::memcpy(heap, s.data(), s.size());
    p_.text = heap;
    store_ = Store::Heap;
}

void Cell::ownList(Items items) {
    auto* owned = new OwnedList(items);
    p_.owned = owned;
    size_ = checkedSize(items.size());
    kind_ = Kind::List;
    store_ = Store::Heap;
}

// Texts and lists are copied through their views, so the new cell owns its characters wherever the
// source keeps them.
void Cell::copyFrom(const Cell& o) {
    switch (o.kind_) {
        case Kind::Text: ownText(o.text()); break;
        case Kind::List: ownList(o.list()); break;
        default:
            p_ = o.p_;
            size_ = o.size_;
            kind_ = o.kind_;
            store_ = o.store_;
    }
}

// Call only while store_ is Heap: otherwise p_ holds no pointer that may be deleted. The fields
// are left as they were, so the caller must reset or overwrite them.
void Cell::dropHeap() {
    if (kind_ == Kind::Text)
        delete[] p_.text;
    else
        delete p_.owned;
}

Cell& Cell::operator=(const Cell& o) {
    if (this != &o) {
        // Copying first means that an exception during the copy leaves this cell unchanged.
        Cell copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Cell::Items Cell::list() const {
    if (!isList()) return {};
    if (store_ == Store::Heap) return p_.owned->views;
    return {p_.items, size_};
}

std::int64_t Cell::integer(std::int64_t def) const {
    if (!isNumber()) return def;
    double v = p_.number;
    // The bounds lie just inside the 64-bit range, and the negated test also sends NaN to def. The
    // cast then drops the fraction toward zero: -2.7 gives -2.
    if (!(v > -9.2e18 && v < 9.2e18)) return def;
    return static_cast<std::int64_t>(v);
}

std::string Cell::toText() const {
    if (isNumber()) return numberText(p_.number);
    return std::string(text());
}

std::optional<double> Cell::toNumber() const {
    if (isNumber()) return p_.number;
    if (!isText()) return std::nullopt;
    std::string_view s = text();
    double out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12" is a number, "12a" and " 12" are not.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return out;
}

// Number 5 and text "5" differ because their kinds do. Where the characters are stored plays no
// part.
bool Cell::operator==(const Cell& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Empty: return true;
        case Kind::Number: return p_.number == o.p_.number;
        case Kind::Text: return text() == o.text();
        case Kind::List: {
            Items a = list(), b = o.list();
            return std::equal(a.begin(), a.end(), b.begin(), b.end());
        }
    }
    return false;
}

std::optional<std::int64_t> wholeNumber(double v) {
    // Up to 2^53 a double holds every integer exactly; beyond it neighbours merge.
    if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::string numberText(double v) { return tool::numberText(v); }

// Accepts just the spelling std::to_string would give: "7" and "-12" pass, while "", "-", "+7",
// "007" and "-0" do not.
std::optional<std::int64_t> parseCanonicalInteger(std::string_view s) {
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    // Eighteen digits fit in 64 bits, so the conversion below cannot overflow and its result needs
    // no check.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    if (s.front() == '-' && digits == "0") return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

}  // namespace tables
