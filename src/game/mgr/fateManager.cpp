/*
 * Matches the DB_fate rules of a career against a lineup and puts the resulting attribute bonuses
 * on heroes. A career's rows become rule entries, and a rule counts once its partners are all
 * found in the battle list or the cheer list. Both lists are fetched from the player module at the
 * time of the call, so bonuses stored on a hero stay as they were until they are derived again.
 * The only state kept here is the list of names a caller last handed in. The tables have to be
 * loaded by init before rules are asked for.
 */
#include "game/mgr/fateManager.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"

namespace fateMgr {
namespace {
struct State {
    std::vector<std::string> changedEncourageList;
};
State g;

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const std::vector<std::int64_t>& currentBattle() {
    // A static empty list stands in for a missing one, so the returned reference stays valid after
    // the call.
    static const std::vector<std::int64_t> none;
    auto* list = player::getBattleIdListByType(player::getFormationType());
    return list ? *list : none;
}
}  // namespace

void init() {
    DB_cheer_unlock::load();
    DB_fate::load();
    g = State{};
}

std::vector<FateRuleEntry> getAttrAdditionTotal(std::int64_t careerId) {
    std::vector<FateRuleEntry> out;
    for (const auto& row : DB_fate::getArrDataByField(DB_fate::col::career, careerId)) {
        FateRuleEntry e;
        // A cell "12|7" gives the partners 12 and 7; a piece that is not a canonical integer adds
        // no partner.
        for (const auto& piece : tool::split((*row)[DB_fate::col::partner].toText(), "|"))
            if (auto id = tables::parseCanonicalInteger(piece)) e.partners.push_back(*id);
        e.attrType = int((*row)[DB_fate::col::attr_type].integer());
        e.percent = int((*row)[DB_fate::col::attr_value].integer());
        e.name = (*row)[DB_fate::col::fate_name].toText();
        e.ruleId = row->id();
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<std::string> getAttrNameById(int code) {
    static const char* const names[] = {"生命", "攻击", "防御", "速度", "命中", "闪避", "暴击"};
    // Codes are 1-based: 1 gives names[0] and 7 gives names[6]; 0 and 8 give none.
    if (code < 1 || code > 7) return std::nullopt;
    return std::string(names[code - 1]);
}

bool checkFellowIsEncourage(std::int64_t careerId) {
    return contains(currentBattle(), careerId) || contains(player::getCurEncourageIdList(), careerId);
}

bool checkFellowInEncourageList(std::int64_t careerId) { return contains(player::getCurEncourageIdList(), careerId); }

bool checkFellowListIsEncourage(const std::vector<std::int64_t>& ids) {
    // Needed because all_of is true for an empty range.
    if (ids.empty()) return false;
    return std::all_of(ids.begin(), ids.end(), [](std::int64_t id) { return checkFellowIsEncourage(id); });
}

FateBonusList getEncourageListInBattleList(std::int64_t careerId, const std::vector<std::int64_t>& battle,
                                           const std::vector<std::int64_t>& cheer) {
    FateBonusList out;
    for (const auto& rule : getAttrAdditionTotal(careerId)) {
        // With partners 12 and 7, battle {12} and cheer {7} activate the rule; without 7 in either
        // list it stays inactive.
        bool active = std::all_of(rule.partners.begin(), rule.partners.end(),
                                  [&](std::int64_t id) { return checkFellowIsEncourageInList(id, battle, cheer); });
        // Two active rules on the same attribute stay two entries; nothing is summed here.
        if (active) out.push_back({rule.attrType, rule.percent});
    }
    return out;
}

FateBonusList getCurEncourageListOfFellowId(std::int64_t careerId) {
    return getEncourageListInBattleList(careerId, currentBattle(), player::getCurEncourageIdList());
}

void initEncourageListOfFellow(const FellowPtr& hero) {
    // The hero's list is replaced as a whole, so bonuses that no longer hold drop out. A null hero
    // is skipped.
    if (hero) hero->setEncourageList(getCurEncourageListOfFellowId(hero->fellowId));
}

void resetMyBattleListEncourage() {
    auto battle = currentBattle();  // a copy: deriving reads the lists
    for (auto id : battle) initEncourageListOfFellow(player::getFellowByFellowId(id));
}

bool checkFellowIsEncourageInList(std::int64_t careerId, const std::vector<std::int64_t>& battle,
                                  const std::vector<std::int64_t>& cheer) {
    return contains(battle, careerId) || contains(cheer, careerId);
}

void setChangedEncourageList(const std::vector<std::string>& names) { g.changedEncourageList = names; }

bool checkChangeEncourageList(const std::string& name) {
    return std::find(g.changedEncourageList.begin(), g.changedEncourageList.end(), name) !=
           g.changedEncourageList.end();
}

}  // namespace fateMgr
