// A set of 32 claimed flags as the server sends them: one unsigned 32-bit integer, entry N (a day, a
// box, a reward row) being bit N - 1. The flags are kept expanded most significant bit first, so the
// flag of entry N stands at position 33 - N (entry 1 at position 32, entry 32 at position 1).
//
// Before the first value is taken the set is not loaded: every query reads 0 and the setters do
// nothing. A value that is not a whole number from 0 to 2^32 - 1 (as a JSON number or its decimal
// text) is refused, and the reply that carried it must fail with the set left as it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

class FlagSet32 {
public:
    static constexpr int kCount = 32;

    // The value as a flag set; none when it is no unsigned 32-bit whole number.
    static std::optional<FlagSet32> parse(const nlohmann::json& value);
    static FlagSet32 of(std::uint32_t bits);

    bool loaded() const { return loaded_; }
    std::uint32_t bits() const { return bits_; }

    // The flag at a position (1 to 32); 0 outside that range or before loading.
    int at(int position) const;
    // Sets the flag at a position (1 to 32) once loaded; anything else changes nothing.
    void set(int position, int value);
    // The flag of entry n (position 33 - n), and its setter, under the same bounds.
    int entry(int n) const { return at(kCount + 1 - n); }
    void setEntry(int n, int value) { set(kCount + 1 - n, value); }
    // The number of flags that are 1.
    int count() const;
    // The entries from 1 to last (capped at 32) whose flag is 0.
    int unclaimedUpTo(int last) const;

private:
    std::uint32_t bits_ = 0;
    bool loaded_ = false;
};
