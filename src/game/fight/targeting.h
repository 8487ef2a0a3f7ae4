// Target choice by attack range, over the twelve positions of the field.
#pragma once

#include <array>
#include <vector>

class Role;
class BattleRandom;

namespace fightTarget {

// The fighter on each position 1..12 (index 0 unused), null where none stands.
using Field = std::array<const Role*, 13>;

// The targets of an attack of the given range (1..8; any other value acts as 1) from the attacker on
// pos, in target order. Range 8 draws from the battle's generator.
std::vector<int> choose(const Field& field, int pos, int range, BattleRandom& rng);
// The same into out (emptied first), keeping its room.
void choose(const Field& field, int pos, int range, BattleRandom& rng, std::vector<int>& out);

}  // namespace fightTarget
