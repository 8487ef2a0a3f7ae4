/*
 * Turns the list texts of table cells into typed entries. Each list parser cuts the text at "*"
 * and each entry at "|" with splitCell, then converts the fields with parseField. What does not
 * fit is logged with the text it came from and skipped or left as an empty slot, so one bad entry
 * does not cost the rest of the list. The two helpers lastHeroReward and previewMonsters work on
 * the parsed results.
 */
#include "game/data/cellEncodings.h"

#include <algorithm>
#include <charconv>

#include "game/common/log.h"
#include "game/common/rewardKind.h"

namespace tables {

namespace {

void logBadEntry(const char* encoding, std::string_view text, std::string_view entry, const char* why) {
    Log::warn(std::string(encoding) + ": entry \"" + std::string(entry) + "\" of \"" + std::string(text) + "\" " + why +
              "; it is left out");
}

}  // namespace

// The result holds at least one piece, so callers may read the first without a check. Cut at "*",
// "a**b" gives "a", "" and "b", and "a*" gives "a" and "".
std::vector<std::string_view> splitCell(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = text.find(separator, start);
        if (p == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

bool parseField(std::string_view field, std::int64_t& out) {
    // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the conversion
    // below cannot overflow and its result needs no check. Signs and spaces fail the digit test,
    // and out keeps its old value on failure.
    if (field.empty() || field.size() > 18) return false;
    for (char c : field)
        if (c < '0' || c > '9') return false;
    std::from_chars(field.data(), field.data() + field.size(), out);
    return true;
}

std::vector<ItemCount> parseItemCountList(std::string_view text) {
    std::vector<ItemCount> out;
    // Only the exact text "0" is silent. An empty text goes on, splits into one empty entry and is
    // logged, unlike in parseKindItemCountList.
    if (text == "0") return out;
    for (auto entry : splitCell(text, '*')) {
        auto f = splitCell(entry, '|');
        ItemCount ic;
        if (f.size() != 2) {
            logBadEntry("ItemCountList", text, entry, "does not have two fields");
        } else if (!parseField(f[0], ic.itemId) || !parseField(f[1], ic.count)) {
            logBadEntry("ItemCountList", text, entry, "is not an item id and a count");
        } else {
            out.push_back(ic);
        }
    }
    return out;
}

std::vector<RewardEntry> parseKindItemCountList(std::string_view text) {
    std::vector<RewardEntry> out;
    if (text.empty()) return out;
    for (auto entry : splitCell(text, '*')) {
        auto f = splitCell(entry, '|');
        std::int64_t kind = 0;
        RewardEntry r;
        if (f.size() != 3) {
            logBadEntry("KindItemCountList", text, entry, "does not have three fields");
        } else if (!parseField(f[0], kind) || !parseField(f[1], r.id) || !parseField(f[2], r.count)) {
            logBadEntry("KindItemCountList", text, entry, "is not a kind, an id and a count");
        } else if (rewardKind::of(kind, "KindItemCountList")) {
            r.kind = static_cast<int>(kind);
            out.push_back(r);
        }
    }
    return out;
}

std::int64_t lastHeroReward(const std::vector<RewardEntry>& rewards) {
    // Walking backwards makes the first match the last hero: "1|107|1*1|108|1*0|1001|5" gives 108.
    for (auto it = rewards.rbegin(); it != rewards.rend(); ++it)
        if (it->kind == 1) return it->id;
    return 0;
}

std::vector<MonsterWave> parseMonsterWaveList(std::string_view text) {
    std::vector<MonsterWave> out;
    if (text.empty()) return out;
    auto waves = splitCell(text, '*');
    if (waves.size() > static_cast<std::size_t>(kMaxWaves))
        Log::warn("MonsterWaveList: \"" + std::string(text) + "\" has more than three waves; the others are left out");
    for (std::size_t w = 0; w < waves.size() && w < static_cast<std::size_t>(kMaxWaves); ++w) {
        auto slots = splitCell(waves[w], '|');
        if (slots.size() != static_cast<std::size_t>(kWaveSlots))
            Log::warn("MonsterWaveList: wave " + std::to_string(w + 1) + " of \"" + std::string(text) + "\" has " +
                      std::to_string(slots.size()) + " slots instead of six; missing slots stay empty");
        // Starts as six zeros, so a wave of four slots ends with two empty ones; a seventh slot is
        // never read.
        MonsterWave wave{};
        for (std::size_t i = 0; i < slots.size() && i < wave.size(); ++i) {
            if (!parseField(slots[i], wave[i])) {
                Log::warn("MonsterWaveList: slot \"" + std::string(slots[i]) + "\" of \"" + std::string(text) +
                          "\" is not a monster id; the slot stays empty");
                wave[i] = 0;
            }
        }
        // Pushed even when every slot was bad, because dropping a wave would shift the later ones
        // and change the wave count.
        out.push_back(wave);
    }
    return out;
}

std::vector<std::int64_t> previewMonsters(const std::vector<MonsterWave>& waves) {
    std::vector<std::int64_t> out;
    // Slots 20003, 20003, 0 followed by a wave with 20005, 20003 give 20003, 20005. The linear
    // search is cheap, as parsed waves hold at most 18 ids.
    for (auto& wave : waves)
        for (auto id : wave)
            if (id != 0 && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

std::vector<GainPath> parseItemGainPathList(std::string_view text) {
    std::vector<GainPath> out;
    if (text == "nil") return out;
    for (auto entry : splitCell(text, '*')) {
        auto f = splitCell(entry, '|');
        std::int64_t kind = 0, row = 0;
        // The stage row may be left out: "3" reads as kind 3 with row 0, and "2|198" as kind 2
        // with row 198.
        if (f.size() > 2 || !parseField(f[0], kind) || (f.size() == 2 && !parseField(f[1], row))) {
            // The range is tested on the 64-bit value before the cast to int; cast first,
            // 4294967297 would turn into kind 1.
            logBadEntry("ItemGainPathList", text, entry, "is not a kind and a stage row");
        } else if (kind < kGainPathKindMin || kind > kGainPathKindMax) {
            logBadEntry("ItemGainPathList", text, entry, "names an unknown kind");
        } else {
            out.push_back(GainPath{static_cast<int>(kind), row});
        }
    }
    return out;
}

}  // namespace tables
