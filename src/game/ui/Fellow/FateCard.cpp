/*
 * Turns each fate rule of a career into a display line, asking the fate manager about the lineup
 * at the time of the call, so the lines must be fetched again after the lineup changes.
 */
#include "game/ui/Fellow/FateCard.h"

#include "game/data/DBModules.h"
#include "game/mgr/fateManager.h"

namespace fellowView {

std::vector<FateLine> fateLines(std::int64_t careerId) {
    std::vector<FateLine> out;
    for (const auto& rule : fateMgr::getAttrAdditionTotal(careerId)) {
        FateLine line;
        line.name = rule.name;
        line.active = fateMgr::checkFellowListIsEncourage(rule.partners);
        // Taken from the rule, not from the list built below: three partners of which one has no
        // look row give partnerCount 3 and two entries.
        line.partnerCount = rule.partners.size();
        for (auto id : rule.partners)
            if (auto look = DB_career_resouse::getDataById(id))
                line.partners.push_back(
                    {(*look)[DB_career_resouse::col::name].toText(), fateMgr::checkFellowIsEncourage(id)});
        if (auto attr = fateMgr::getAttrNameById(rule.attrType))
            line.bonus = *attr + "+" + std::to_string(rule.percent) + "%";
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace fellowView
