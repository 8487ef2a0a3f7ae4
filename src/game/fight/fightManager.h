// fightMgr: the battle engine.
// Stand-in: what the frame and the loading screen call; the battle itself comes with its subsystem.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ConfigTableRow.h"

// A fighter of the battle. Stand-in: its entity id and its resource row (DB_career_resouse).
class Role {
public:
    Role(int entityId, tables::RowPtr resouseData) : entityId_(entityId), resouseData(std::move(resouseData)) {}
    int getEntityId() const { return entityId_; }

private:
    int entityId_;

public:
    tables::RowPtr resouseData;
};
using RolePtr = std::shared_ptr<Role>;

namespace fightMgr {

// Registers the start-of-battle listener on the event bus, once however often it runs.
void init();
void update(float dt);

// Resets the battle and builds it from the current fight kind and formation.
void InitFightInfo();
// Resets the battle and builds the fixed opening battle.
void initDramInfo();
// Collects the battle's animation set (here the ids 1001 and 1037) and the entity ids of its fighters.
void LoadFightNeedRes();
// The animation ids (DB_AnimationList) the battle needs.
std::vector<int> GetFightResList();
// The entity ids of the fighters whose textures the battle needs.
std::vector<int> getRoleResList();
// The fighter with that entity id on either side, or null.
RolePtr GetFightRoleByRoleId(int entityId);
void ReleaseFightNeedRes();
bool getGlobalAutoFight();
void setGlobalAutoFight(bool on);
// How many battles have been built since start (diagnostics and tests).
int battlesBuilt();

}  // namespace fightMgr
