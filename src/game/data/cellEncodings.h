// Parsers of the list texts that table cells hold. Entries are separated by "*", fields by "|".
// The parsers never throw: a malformed entry (missing or extra fields, a field that is no whole
// decimal number, such as a "?" count or stray text) yields nothing for that entry and is logged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One reward as the reward dialog shows it: kind 0 an item with its count, kind 1 a hero's career id.
struct RewardEntry {
    int kind = 0;
    std::int64_t id = 0;
    std::int64_t count = 0;
    bool operator==(const RewardEntry&) const = default;
};

namespace tables {

// Splits like the game's split helper: no separator gives the whole text as one piece (an empty text
// one empty piece); every separator ends a piece; empty pieces stay.
std::vector<std::string_view> splitCell(std::string_view text, char separator);
// The pieces are views into the text: a temporary string would leave them dangling.
template <class Text, std::enable_if_t<std::is_same_v<Text, std::string>, int> = 0>
std::vector<std::string_view> splitCell(Text&& text, char separator) = delete;

// A field as a whole decimal number (digits only), or none.
bool parseField(std::string_view field, std::int64_t& out);

struct ItemCount {
    std::int64_t itemId = 0;
    std::int64_t count = 0;
    bool operator==(const ItemCount&) const = default;
};

// "2|50000*3|30": item and count pairs in display order. The single field "0" (no reward) is none,
// without a log line.
std::vector<ItemCount> parseItemCountList(std::string_view text);

// "0|1001|5*1|107|1": kind, id, count triples in order. An empty text is none, without a log line; an
// entry of a kind other than an item or a hero is logged and skipped.
std::vector<RewardEntry> parseKindItemCountList(std::string_view text);
// The career id of the last hero (kind 1) entry, the one the new-hero pop-up shows; 0 when none.
std::int64_t lastHeroReward(const std::vector<RewardEntry>& rewards);

inline constexpr int kWaveSlots = 6;
inline constexpr int kMaxWaves = 3;                        // g_Max_Fight_Wave
using MonsterWave = std::array<std::int64_t, kWaveSlots>;  // slot i holds fight position i + 7 (0-based i)

// "20003|20003|0|0|0|0*...": one to three waves of six slots (monster id, 0 empty). A slot that is not
// a number is empty; a wave with more or fewer than six slots, or waves beyond the third, are logged;
// the slots present are kept, so the wave count stays the stage's.
std::vector<MonsterWave> parseMonsterWaveList(std::string_view text);
// The distinct non-zero monster ids in the order first met, wave by wave, slot by slot.
std::vector<std::int64_t> previewMonsters(const std::vector<MonsterWave>& waves);

struct GainPath {
    int kind = 0;                 // 1 normal stage, 2 hard stage, 3 summon, ... 12 family shop
    std::int64_t dungeonRow = 0;  // the DB_dungeon row id of kinds 1 and 2, else 0
    bool operator==(const GainPath&) const = default;
};
inline constexpr int kGainPathKindMin = 1;
inline constexpr int kGainPathKindMax = 12;

// "3|0*12|0*2|198" (or "nil" for none): where an item can be obtained, in list order. An entry of an
// unknown kind is malformed.
std::vector<GainPath> parseItemGainPathList(std::string_view text);

}  // namespace tables
