/*
 * Works out the card's experience text and tutorial steps from plain values, without touching
 * widgets or the guide manager.
 */
#include "game/ui/CharacterInfo/CharacterInfoView.h"

#include "game/data/DBModules.h"

namespace characterInfoView {

// The exp column holds running totals, so the total of the level below is taken off. At level 5
// with 1200 exp, a level 4 total of 1000 and a per_exp of 500 give "200/500". Level 1 uses exp as
// it is, and a missing row below shows 0.
std::optional<std::string> expText(int level, std::int64_t exp) {
    DB_exp_ranks::load();
    auto row = DB_exp_ranks::getDataById(level);
    if (!row) return std::nullopt;
    std::int64_t needed = (*row)[DB_exp_ranks::col::per_exp].integer();
    std::int64_t current = exp;
    if (level > 1) {
        auto below = DB_exp_ranks::getDataById(level - 1);
        current = below ? exp - (*below)[DB_exp_ranks::col::exp].integer() : 0;
    }
    return std::to_string(current) + "/" + std::to_string(needed);
}

GuideTap guideTap(int step) {
    if (step == kFirstGuideStep) return GuideTap::Next;
    if (step == kLastGuideStep) return GuideTap::Finish;
    return GuideTap::Nothing;
}

// Going back to 300 or 301 would land in the card's own steps again, so 300 to 302 all give 302.
int stepAfterTutorial(int foundStep) {
    if (foundStep >= kFirstGuideStep && foundStep <= kLastGuideStep + 1) return kLastGuideStep + 1;
    return foundStep;
}

}  // namespace characterInfoView
