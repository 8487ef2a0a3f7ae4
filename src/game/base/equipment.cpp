/*
 * Keeps one slot's levels together with their config rows and works out what an enhancement or
 * evolution step gains. The constructor and the level setters run the reset methods, so
 * evolutionData follows evoLevel; writing evoLevel directly leaves the old row in place. Both gain
 * methods also store their result in one list shared by all pieces, which stays until the next
 * successful gain call or releaseWaveTxtTable.
 */
#include "game/base/equipment.h"

#include <cmath>

#include "game/base/fellow.h"
#include "game/data/DBModules.h"

namespace {
std::optional<AttrGainList> g_gainList;  // the class's current gain list

int code(const tables::ConfigTableRow& row, const tables::Column& column) { return int(row[column].integer()); }
}  // namespace

equipment::equipment(int slot, int enhance, int evo) : pos(slot), enhanceLevel(enhance), evoLevel(evo) {
    initEquipInfo();
}

void equipment::initEquipInfo() {
    ResetEnhanceData();
    ResetEvolutionData();
}

void equipment::SetEvolutionLevel(int level) {
    evoLevel = level;
    ResetEvolutionData();
}

tables::RowPtr equipment::getEvolutionData(int level) const {
    // The shipped rows sit at (slot - 1) x 9 + level; any other layout is found by its columns.
    auto matches = [&](const tables::RowPtr& r) {
        return r && (*r)[DB_equip_evolution::col::equip_type].integer() == pos &&
               (*r)[DB_equip_evolution::col::evo_level].integer() == level;
    };
    if (level >= 1 && level <= 9) {
        // Slot 2 at level 3 is tried as id 1 x 9 + 3 = 12. The row is taken only if its own slot
        // and level columns agree, so a reordered table costs a scan, not a wrong row.
        auto guess = DB_equip_evolution::getDataById((pos - 1) * 9 + level);
        if (matches(guess)) return guess;
    }
    for (const auto& r : DB_equip_evolution::getArrDataByField(DB_equip_evolution::col::evo_level, level))
        if (matches(r)) return r;
    return nullptr;
}

void equipment::ResetEvolutionData() {
    if (auto row = getEvolutionData(evoLevel)) evolutionData = row;
}

void equipment::SetEnhanceLevel(int level) {
    enhanceLevel = level;
    ResetEnhanceData();
}

bool equipment::canEvolution() const {
    if (!evolutionData) return false;
    // The step is counted from the loaded row, not from evoLevel; without a next row the answer is
    // false.
    auto next = getEvolutionData(int((*evolutionData)[DB_equip_evolution::col::evo_level].integer()) + 1);
    return next && materialsInBag((*next)[DB_equip_evolution::col::material]);
}

int equipment::enhanceStepsGain(double grow, int from, int to, double m) {
    // Steps from + 1 .. to add grow x (from + 1 + to) x (to - from) / 2 thousandths.
    double steps = double(to - from) * double(from + 1 + to) / 2.0;
    // With grow 500, going from 3 to 5 covers steps 4 and 5: 2 x 9 / 2 = 9, and 500 x 9 / 1000 =
    // 4.5 becomes 5 at a multiplier of 1.
    return int(std::ceil(grow * steps / 1000.0 * m));
}

std::optional<AttrGainList> equipment::enhanceAttrImprove(const fellow& hero) {
    auto row = DB_equip_strengthen::getDataById(pos);
    if (!row) return std::nullopt;
    int c = code(*row, DB_equip_strengthen::col::attr_1);
    double grow = (*row)[DB_equip_strengthen::col::attr_1_grow].number();
    // enhanceLevel must already be raised, since the step measured is the one that ends there.
    int value = enhanceStepsGain(grow, enhanceLevel - 1, enhanceLevel, hero.ratio(c));
    g_gainList = AttrGainList{{c, value}};
    return g_gainList;
}

std::optional<AttrGainList> equipment::evolutionAttrImprove(const fellow& hero) {
    auto cur = getEvolutionData(evoLevel);
    auto next = getEvolutionData(evoLevel + 1);
    if (!cur || !next) return std::nullopt;
    AttrGainList list;
    namespace evo = DB_equip_evolution::col;
    for (auto [k, valueKey] :
         {std::pair{evo::attribute_1, evo::attribute_1_value}, std::pair{evo::attribute_2, evo::attribute_2_value}}) {
        int c = code(*cur, k);
        double diff = (*next)[valueKey].number() - (*cur)[valueKey].number();
        // Values are in hundredths: 1000 to 1550 at ratio 0.5 gives 2.75, cut to 2.
        list.push_back({c, int(std::floor(diff / 100.0 * hero.ratio(c)))});
    }
    g_gainList = list;
    return g_gainList;
}

void equipment::releaseWaveTxtTable() { g_gainList.reset(); }
const std::optional<AttrGainList>& equipment::currentGainList() { return g_gainList; }
