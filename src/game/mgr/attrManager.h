// attrMgr: a hero's seven final attributes and its fight value, and a monster's fight value with the
// same weights. The pipeline: star values, fate percents on the star part, evolution values,
// equipment evolution and enhancement, the career's ratio with a floor, then the star-mark track
// values added as they are.
#pragma once

#include <cstdint>

#include "game/base/fellow.h"

namespace attrMgr {

// Recomputes the hero's baseAttr (every step below, in order).
void countFellowAttr(const FellowPtr& hero);
void countStarAttr(fellow& hero);
void CountEncourageValue(fellow& hero);
void countEvolutionAttr(fellow& hero);
void countEquipAttr(fellow& hero);
void CountDungeonStarValue(fellow& hero);
// The skill part of the fight value: skill weight of each learned position times the skill's level.
int CountSkillFightValue(const fellow& hero);
// The fight value from the hero's current baseAttr (not recomputed); kept as the former fight value
// and returned, so a caller that shows a value before a step holds it itself.
int CountFightValue(const FellowPtr& hero);
// The value kept by the last CountFightValue (0 before the first).
int getFormerFightValue();
// countFellowAttr, then the fight value; stores nothing.
int getFightValueByFellow(const FellowPtr& hero);
// 0 for an id without a DB_monster_battle row.
int getFightValueByMonsterID(std::int64_t monsterId);
// Forgets the former fight value (tests).
void reset();

}  // namespace attrMgr
