// fateMgr: fate bonds. A DB_fate rule gives a career a percent on one attribute while all of its
// partner careers stand in the lineup (the battle list or the cheer list). The manager lists a
// career's rules, builds a hero's active bonuses for a lineup, and remembers the fate names active at
// the team screen's last refresh so that newly active ones can float up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/fellow.h"

struct FateRuleEntry {
    std::vector<std::int64_t> partners;  // career ids
    int attrType = 0;
    int percent = 0;
    std::string name;
    std::int64_t ruleId = 0;
};

namespace fateMgr {

void init();
std::vector<FateRuleEntry> getAttrAdditionTotal(std::int64_t careerId);
std::optional<std::string> getAttrNameById(int code);
// In the current formation type's battle list or in the current cheer list.
bool checkFellowIsEncourage(std::int64_t careerId);
bool checkFellowInEncourageList(std::int64_t careerId);
// Every id passes checkFellowIsEncourage; false for an empty list.
bool checkFellowListIsEncourage(const std::vector<std::int64_t>& ids);
FateBonusList getCurEncourageListOfFellowId(std::int64_t careerId);
FateBonusList getEncourageListInBattleList(std::int64_t careerId, const std::vector<std::int64_t>& battle,
                                           const std::vector<std::int64_t>& cheer);
void initEncourageListOfFellow(const FellowPtr& hero);
// Re-derives the bonuses of every owned hero in the current formation type's battle list.
void resetMyBattleListEncourage();
bool checkFellowIsEncourageInList(std::int64_t careerId, const std::vector<std::int64_t>& battle,
                                  const std::vector<std::int64_t>& cheer);
void setChangedEncourageList(const std::vector<std::string>& names);
bool checkChangeEncourageList(const std::string& name);

}  // namespace fateMgr
