// The player model's state, shared by the files of the player namespace only.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"

namespace player::detail {

struct Formation {
    IdList battle, rest, cheer;
};

struct State {
    PlayerRecord record;
    int formerLevel = 1;
    std::int64_t formerStrength = 0;
    bool levelUpPending = false;
    std::int64_t renameTime = 0;
    // Account level-ups out: their count and the highest target among them.
    int levelUpsOut = 0;
    int levelUpTarget = 0;

    std::unordered_map<std::int64_t, FellowPtr> heroes;
    IdList ownedOrder;
    std::array<Formation, 8> formations;  // by type 1..7; entry 0 unused
    int formationType = g_Formation_Type_Normal;
    int cheerType = g_Formation_Type_Normal;
    IdList detentionDead;

    bool addedNewFellow = false;
    std::set<std::int64_t> addedFellowIds;

    bool heroListArrived = false;  // the login's hero list has been applied
    // The hero list: a request is out; the last reply failed, so a reader asks again.
    bool heroesAsking = false;
    bool heroesAskAgain = false;
    bool heroesAskedByReader = false;  // the request out was asked by a reader, which waits for it

    std::int64_t minCareerId = 0, maxCareerId = 0;
    int evolutionChecks = 0;
};

State& st();

// A reader of the hero list: a hero list whose reply failed is asked again now.
void needHeroes();

inline bool validType(int type) { return type >= 1 && type <= 7; }
inline Formation& formation(int type) { return st().formations[std::size_t(type)]; }

// Index from 1 of the id in the list; 0 when absent.
int indexOf(const IdList& ids, std::int64_t id);
void eraseAll(IdList& ids, std::int64_t id);

}  // namespace player::detail
