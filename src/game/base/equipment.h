// equipment: the piece in one of a hero's six slots, with its enhancement level (0..80, raised for
// coin) and its evolution level (1..9, raised by spending materials).
#pragma once

#include <optional>

#include "game/base/heroTypes.h"
#include "game/data/ConfigTableRow.h"

class fellow;

class equipment {
public:
    equipment(int slot, int enhance, int evo);

    int pos = 0;
    int enhanceLevel = 0;
    int evoLevel = 0;
    tables::RowPtr evolutionData;  // the DB_equip_evolution row of this slot at evoLevel
    tables::RowPtr enhanceData;    // never filled

    void initEquipInfo();
    void SetEvolutionLevel(int level);
    // Keeps the previous row when none matches.
    void ResetEvolutionData();
    // The DB_equip_evolution row of this slot at that level, or null.
    tables::RowPtr getEvolutionData(int level) const;
    void SetEnhanceLevel(int level);
    void ResetEnhanceData() {}

    bool canEvolution() const;
    // The gain of the enhance steps from + 1 .. to of a slot whose step k adds grow x k / 1000, times the
    // hero's multiplier m, rounded up: the views, the single step and the automatic one share this rule.
    static int enhanceStepsGain(double grow, int from, int to, double m);
    // The gain of the enhancement step that just reached enhanceLevel; none without a strengthen row.
    std::optional<AttrGainList> enhanceAttrImprove(const fellow& hero);
    // The gains of the next evolution step; none at the last level.
    std::optional<AttrGainList> evolutionAttrImprove(const fellow& hero);
    static void releaseWaveTxtTable();
    static const std::optional<AttrGainList>& currentGainList();
};
