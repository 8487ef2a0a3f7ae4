// Small value types that the hero, equipment, attribute and fate code hand to each other.
#pragma once

#include <array>
#include <vector>

// Attribute codes 1 to 7 (hit points, attack, defence, speed, hit, dodge, critical).
inline constexpr int g_Attr_Life = 1;
inline constexpr int g_Attr_Attack = 2;
inline constexpr int g_Attr_Defense = 3;
inline constexpr int g_Attr_Speed = 4;
inline constexpr int g_Attr_Accurate = 5;
inline constexpr int g_Attr_Miss = 6;
inline constexpr int g_Attr_Crit = 7;
inline constexpr int g_Fellow_Attr_Count = 7;

// [attribute code, whole gain] pairs of one development step, in the order they float up.
using AttrGain = std::array<int, 2>;
using AttrGainList = std::vector<AttrGain>;

// [attribute code, percent] pairs: the active fate bonuses of a hero.
using FateBonus = std::array<int, 2>;
using FateBonusList = std::vector<FateBonus>;

// Values by attribute code: entry c - 1 holds code c.
using AttrValues = std::array<double, g_Fellow_Attr_Count>;
