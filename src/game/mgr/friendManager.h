// friendMgr: friends.
// Stand-in: the list-loaded flag that the notification dots and pushes reset; the rest comes with the
// social features.
#pragma once

#include "game/base/remoteFellow.h"

namespace friendMgr {

// Forgets the state (the account switch).
void reload();
// Whether the friend list has been fetched; false makes the friend screen fetch it again.
void setIsFriendInfoReq(bool loaded);
bool getIsFriendInfoReq();
// The friend battle's enemy: the heroes of the friend last viewed (none until the friend detail comes).
const EnemyTeam& getEnemyMonsterIdTable();

}  // namespace friendMgr
