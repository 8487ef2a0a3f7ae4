// One cell of a configuration table: a number, a text, nothing, or (only in the animation list) a
// list of texts. Equality is type-sensitive: the number 3 and the text "3" are different cells.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tables {

class Cell {
public:
    using List = std::vector<std::string>;

    Cell() = default;
    Cell(std::nullptr_t) {}
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    Cell(T v) : v_(static_cast<double>(v)) {}
    Cell(const char* s) : v_(std::string(s ? s : "")) {}
    Cell(std::string s) : v_(std::move(s)) {}
    Cell(std::string_view s) : v_(std::string(s)) {}
    explicit Cell(List list) : v_(std::make_shared<const List>(std::move(list))) {}

    bool isEmpty() const { return v_.index() == 0; }
    bool isNumber() const { return v_.index() == 1; }
    bool isText() const { return v_.index() == 2; }
    bool isList() const { return v_.index() == 3; }

    // The number of a number cell, else def.
    double number(double def = 0) const { return isNumber() ? std::get<1>(v_) : def; }
    // The number of a number cell truncated to a whole number, else def.
    std::int64_t integer(std::int64_t def = 0) const;
    // The text of a text cell, else "".
    const std::string& text() const;
    // The entries of a list cell, else an empty list.
    const List& list() const;

    // A number as its decimal text (whole values without a fraction), a text as it stands, "" else.
    std::string toText() const;
    // A number as it stands, a text that is a plain decimal number converted, nothing else.
    std::optional<double> toNumber() const;

    bool operator==(const Cell& o) const;

private:
    std::variant<std::monostate, double, std::string, std::shared_ptr<const List>> v_;
};

// Decimal text of a number: whole values as integers ("5"), others with up to 14 significant digits.
std::string numberText(double v);

// The whole number that a text spells in canonical decimal form: an optional "-" and digits without
// leading zeros ("5", "10001", "0"); "05", " 5", "5.0" and "" spell none.
std::optional<std::int64_t> parseCanonicalInteger(std::string_view text);

// The whole number of a whole-valued real within the exact range of a double, else none.
std::optional<std::int64_t> wholeNumber(double v);

}  // namespace tables
