// A text field of a list record. A loaded list keeps its texts in its document's arena and its
// records only view them (ListText::viewOf); a text set by hand, and every copy of one, owns its
// bytes, so a copied record outlives the list it came from. Moving keeps what the text had.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace tables {

class ListText {
public:
    ListText() = default;
    ListText(std::string_view s) { own(s); }
    ListText(const char* s) : ListText(std::string_view(s ? s : "")) {}
    ListText(const std::string& s) : ListText(std::string_view(s)) {}
    // A text held by storage that outlives the field and its moves (a loaded list's arena).
    static ListText viewOf(std::string_view s) {
        ListText t;
        t.data_ = s.data();
        t.size_ = s.size();
        return t;
    }

    ListText(const ListText& o) { own(o.view()); }
    ListText& operator=(const ListText& o) {
        if (this != &o) {
            ListText copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    ListText(ListText&& o) noexcept : owned_(std::move(o.owned_)), data_(o.data_), size_(o.size_) { o.forget(); }
    ListText& operator=(ListText&& o) noexcept {
        if (this != &o) {
            owned_ = std::move(o.owned_);
            data_ = o.data_;
            size_ = o.size_;
            o.forget();
        }
        return *this;
    }

    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    // A copy for the callers that keep or pass a std::string.
    operator std::string() const { return str(); }
    std::string str() const { return std::string(view()); }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    friend bool operator==(const ListText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& os, const ListText& t) { return os << t.view(); }

private:
    void own(std::string_view s) {
        if (s.empty()) return;
        owned_ = std::make_unique_for_overwrite<char[]>(s.size());
        std::memcpy(owned_.get(), s.data(), s.size());
        data_ = owned_.get();
        size_ = s.size();
    }
    void forget() {
        data_ = "";
        size_ = 0;
    }

    std::unique_ptr<char[]> owned_;  // the bytes of a text of its own; none for a viewed one
    const char* data_ = "";
    std::size_t size_ = 0;
};

// Texts joined to a field: "Image/" + rec.ImgPath.
inline std::string operator+(const std::string& a, const ListText& b) { return a + std::string(b.view()); }
inline std::string operator+(std::string&& a, const ListText& b) { return std::move(a.append(b.view())); }
inline std::string operator+(const char* a, const ListText& b) { return std::string(a).append(b.view()); }
inline std::string operator+(const ListText& a, const std::string& b) { return std::string(a.view()) + b; }
inline std::string operator+(const ListText& a, const char* b) { return std::string(a.view()).append(b); }

}  // namespace tables
