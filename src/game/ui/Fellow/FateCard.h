// What the fate tab says of a hero: each fate rule of its career as one sentence, the fate's name, its
// partners, the bonus, and whether each stands in the lineup now. The rules are read for the hero as
// it is at this moment, whether or not it stands in the battle list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fellowView {

using Rgb = std::array<int, 3>;
inline constexpr Rgb kFateActiveName{255, 228, 0};
inline constexpr Rgb kFateInactiveName{228, 228, 228};
inline constexpr Rgb kFateConnective{10, 36, 44};
inline constexpr Rgb kFatePartnerIn{18, 239, 1};
inline constexpr Rgb kFatePartnerOut{214, 214, 214};
inline constexpr Rgb kFateBonus{203, 0, 0};
inline constexpr const char* kFateActivePlate = "ui_fellow_yuanfendb_01.png";
inline constexpr const char* kFateInactivePlate = "ui_fellow_yuanfendb_02.png";

struct FatePartner {
    std::string name;
    bool inLineup = false;
};
struct FateLine {
    std::string name;
    bool active = false;
    // Partners with a look row, in the rule's order; one without a row is left out here yet still
    // counts for the rule's activity.
    std::vector<FatePartner> partners;
    std::size_t partnerCount = 0;  // every partner of the rule
    std::string bonus;             // "攻击+15%"; empty for an attribute without a name
};
std::vector<FateLine> fateLines(std::int64_t careerId);

}  // namespace fellowView
