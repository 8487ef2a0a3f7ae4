// Small value types that the hero, equipment, attribute and fate code hand to each other.
#pragma once

#include <array>
#include <vector>

#include "game/define/attrCodes.h"

// [attribute code, whole gain] pairs of one development step, in the order they float up.
using AttrGain = std::array<int, 2>;
using AttrGainList = std::vector<AttrGain>;

// [attribute code, percent] pairs: the active fate bonuses of a hero.
using FateBonus = std::array<int, 2>;
using FateBonusList = std::vector<FateBonus>;

// Values by attribute code: entry c - 1 holds code c.
using AttrValues = std::array<double, g_Fellow_Attr_Count>;
