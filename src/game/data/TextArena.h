// Storage for the texts of one loaded table: bytes are appended in blocks that never move, so the
// views handed out stay valid for the arena's life. One allocation per block instead of one per text.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <vector>

namespace tables {

class TextArena {
public:
    // A copy of the text inside the arena.
    std::string_view copy(std::string_view text) {
        if (text.empty()) return {};
        char* p = take(text.size(), 1);
        std::memcpy(p, text.data(), text.size());
        return {p, text.size()};
    }
    // Room for n bytes (at least one), filled by the caller.
    char* bytes(std::size_t n) { return take(std::max<std::size_t>(n, 1), 1); }
    // Room for n views, filled by the caller.
    std::span<std::string_view> views(std::size_t n) {
        if (n == 0) return {};
        auto* p = reinterpret_cast<std::string_view*>(take(n * sizeof(std::string_view), alignof(std::string_view)));
        for (std::size_t i = 0; i < n; ++i) new (p + i) std::string_view();
        return {p, n};
    }

private:
    // Blocks double from 4 KiB to 256 KiB, so a small table takes little and a large one few blocks.
    static constexpr std::size_t kFirstBlock = 4 * 1024, kLargestBlock = 256 * 1024;

    char* take(std::size_t n, std::size_t align) {
        std::size_t at = (used_ + align - 1) & ~(align - 1);
        if (at + n > size_) return grow(n);
        used_ = at + n;
        return block_ + at;
    }
    // A new block with room for n bytes at its start.
    char* grow(std::size_t n) {
        size_ = std::max(n, blocks_.empty() ? kFirstBlock : std::min(kLargestBlock, size_ * 2));
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size_));
        block_ = blocks_.back().get();
        used_ = n;
        return block_;
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* block_ = nullptr;  // the last block
    std::size_t size_ = 0;   // of the last block
    std::size_t used_ = 0;   // in the last block
};

}  // namespace tables
