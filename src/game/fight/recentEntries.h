// The entries of a map last found, by the low bits of their ids: a battle asks for the same few
// rows over and over, and a hash lookup divides. The entries must stay where they are until
// forget() (a std::unordered_map's do until they are erased).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fightRecent {

template <class Entry, std::size_t N>
class RecentEntries {
public:
    // The entry of id through the recent ones, else found (or made) by find and kept.
    template <class Find>
    const Entry& get(std::int64_t id, Find&& find) {
        Slot& s = slots_[static_cast<std::size_t>(id) % N];
        if (s.entry && s.id == id) return *s.entry;
        s.entry = &find();
        s.id = id;
        return *s.entry;
    }
    void forget() { slots_.fill({}); }

private:
    struct Slot {
        std::int64_t id = 0;
        const Entry* entry = nullptr;
    };
    std::array<Slot, N> slots_{};
};

}  // namespace fightRecent
