// player: the player model (account level, experience, formations).
// Stand-in: the model comes with the heroes subsystem; the frame's reads are here, with setters the
// later base-information reply will drive.
#pragma once

#include <vector>

#include "game/base/fellow.h"

namespace player {

int getLevel();
int getExp();
// The number of hero ids in that formation type's battle list; 0 for an unknown type.
int getBattleListCountByType(int formationType);
// The hero at that position (from 1) of the normal formation, or null.
FellowPtr getNormalFellowByIndex(int position);
void setLevelUpStart(bool owed);
bool getLevelUpStart();
// Refreshes the hero button's notification dot of the main menu.
void CheckFellowCanEvolution();
// How many times CheckFellowCanEvolution ran since the model was loaded (diagnostics and tests).
int evolutionCheckCount();

void setLevel(int level);
void setExp(int exp);
void setBattleList(int formationType, std::vector<FellowPtr> heroes);

// Forgets the model (the account switch); it loads again when the next character is entered.
void release();

}  // namespace player
