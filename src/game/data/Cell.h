// One cell of a configuration table: a number, a text, nothing, or (only in the animation list) a
// list of texts. Equality is type-sensitive: the number 3 and the text "3" are different cells.
//
// A cell is 16 bytes. A loaded table's texts and lists live in the table's own arena and its cells
// only view them (Cell::viewOf); a cell made by hand, and every copy of a cell, owns its text or list,
// so a copy outlives the table it came from. Moving keeps what the cell had.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tables {

class Cell {
public:
    using List = std::vector<std::string>;
    using Items = std::span<const std::string_view>;

    Cell() = default;
    Cell(std::nullptr_t) {}
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) Cell(T v) : kind_(Kind::Number) {
        p_.number = static_cast<double>(v);
    }
    Cell(const char* s) : Cell(std::string_view(s ? s : "")) {}
    Cell(const std::string& s) : Cell(std::string_view(s)) {}
    Cell(std::string_view s) { ownText(s); }
    explicit Cell(const List& list);
    // A text or list held by storage that outlives the cell and its moves (a loaded table's arena).
    static Cell viewOf(std::string_view text) { return Cell(Kind::Text, text.data(), checkedSize(text.size())); }
    static Cell viewOf(Items items) { return Cell(Kind::List, items.data(), checkedSize(items.size())); }
    // A viewed text whose storage, from `from` on, was copied as a whole to `to`: the cell views the copy.
    void moveView(const char* from, char* to) {
        if (kind_ == Kind::Text && store_ == Store::View) p_.text = to + (p_.text - from);
    }

    Cell(const Cell& o) { copyFrom(o); }
    Cell& operator=(const Cell& o);
    Cell(Cell&& o) noexcept : p_(o.p_), size_(o.size_), kind_(o.kind_), store_(o.store_) { o.forget(); }
    Cell& operator=(Cell&& o) noexcept {
        if (this != &o) {
            drop();
            p_ = o.p_;
            size_ = o.size_;
            kind_ = o.kind_;
            store_ = o.store_;
            o.forget();
        }
        return *this;
    }
    ~Cell() {
        if (store_ == Store::Heap) dropHeap();
    }

    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isList() const { return kind_ == Kind::List; }

    // The number of a number cell, else def.
    double number(double def = 0) const { return isNumber() ? p_.number : def; }
    // The number of a number cell truncated to a whole number, else def.
    std::int64_t integer(std::int64_t def = 0) const;
    // The text of a text cell, else "".
    std::string_view text() const {
        if (!isText()) return {};
        return {store_ == Store::Inline ? p_.chars : p_.text, size_};
    }
    // The entries of a list cell, else none.
    Items list() const;

    // A number as its decimal text (whole values without a fraction), a text as it stands, "" else.
    std::string toText() const;
    // A number as it stands, a text that is a plain decimal number converted, nothing else.
    std::optional<double> toNumber() const;

    bool operator==(const Cell& o) const;

private:
    enum class Kind : std::uint8_t { Empty, Number, Text, List };
    enum class Store : std::uint8_t { None, View, Inline, Heap };
    struct OwnedList;
    static constexpr std::size_t kInline = 8;

    Cell(Kind kind, const void* viewed, std::uint32_t size) : size_(size), kind_(kind), store_(Store::View) {
        if (kind == Kind::Text)
            p_.text = static_cast<const char*>(viewed);
        else
            p_.items = static_cast<const std::string_view*>(viewed);
    }
    static std::uint32_t checkedSize(std::size_t n) {
        if (n > 0xffffffffu) tooLong();
        return static_cast<std::uint32_t>(n);
    }
    [[noreturn]] static void tooLong();

    void ownText(std::string_view s);
    void ownList(Items items);
    void copyFrom(const Cell& o);
    void drop() {
        if (store_ == Store::Heap) dropHeap();
        forget();
    }
    void dropHeap();
    void forget() {
        kind_ = Kind::Empty;
        store_ = Store::None;
        size_ = 0;
    }

    union Payload {
        double number;
        const char* text;               // a viewed or heap text
        char chars[kInline];            // a short text of its own
        const std::string_view* items;  // a viewed list
        const OwnedList* owned;         // a list of its own
    } p_{};
    std::uint32_t size_ = 0;
    Kind kind_ = Kind::Empty;
    Store store_ = Store::None;
};

// Decimal text of a number: whole values as integers ("5"), others with up to 14 significant digits.
std::string numberText(double v);

// The whole number that a text spells in canonical decimal form: an optional "-" and digits without
// leading zeros ("5", "10001", "0"); "05", " 5", "5.0" and "" spell none.
std::optional<std::int64_t> parseCanonicalInteger(std::string_view text);

// The whole number of a whole-valued real within the exact range of a double, else none.
std::optional<std::int64_t> wholeNumber(double v);

}  // namespace tables
