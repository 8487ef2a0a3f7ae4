/*
 * Carries a hero through evolution and star-up in the same three stages. A check returns either
 * the text to show or an ask holding what the request needs and the fighting strength beforehand.
 * The send function passes the ask to the player module, and its reply handler applies the step
 * locally: it raises the hero, takes the materials, advances the task and reports strength before
 * and after. The apply functions don't repeat the checks, so they belong only after an accepted
 * request.
 */
#include "game/ui/Fellow/FellowDevelop.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/taskManager.h"

namespace fellowView {

namespace {
// The reply removes the waiting spinner before a refusal reaches the code table, so the spinner
// that a 103 opens for the reconnect stays.
}  // namespace

std::string evoLevelToast(std::int64_t levelLimit) {
    return "伙伴进化到下一阶需要" + std::to_string(levelLimit) + "级";
}

std::int64_t soulStoneOf(const fellow& hero) {
    return hero.roleData ? (*hero.roleData)[DB_career::col::material_id].integer() : 0;
}

namespace {
// Attributes are counted again first so that the value isn't worked out from old ones.
int fightNow(const FellowPtr& hero) {
    attrMgr::countFellowAttr(hero);
    return attrMgr::CountFightValue(hero);
}
}  // namespace

std::variant<std::string, EvolutionAsk> checkEvolution(const FellowPtr& hero) {
    // A missing hero gives an empty text: still a refusal, but with nothing to say.
    if (!hero) return std::string();
    if (hero->evoLevel >= g_Max_Fellow_Evo) return std::string(kEvoTopToast);
    // Limits and materials are in the row of the stage to be reached: a hero at stage 2 is checked
    // against row 3.
    auto next = DB_evolution::getDataById(hero->evoLevel + 1);
    if (!next) return std::string(kEvoConfigToast);
    std::int64_t limit = (*next)[DB_evolution::col::level_limit].integer();
    if (hero->level < limit) return evoLevelToast(limit);
    auto use = player::getItemUseList((*next)[DB_evolution::col::material]);
    if (!use) return std::string(kEvoMaterialToast);
    return EvolutionAsk{*use, fightNow(hero)};
}

std::variant<std::string, StarUpAsk> checkStarUp(const FellowPtr& hero) {
    if (!hero) return std::string();
    if (hero->starLevel >= g_Max_Fellow_Star) return std::string(kStarTopToast);
    auto next = hero->getStarData(hero->starLevel + 1);
    if (!next) return std::string(kStarRowToast);
    auto stones = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, soulStoneOf(*hero));
    // No bag entry at all and too few stones are told apart, each with its own toast.
    if (!stones) return std::string(kNoStoneToast);
    std::int64_t need = (*next)[DB_rising_star::col::material_num].integer();
    if (stones->getItemBaseInfo().itemCount < need) return std::string(kFewStonesToast);
    return StarUpAsk{stones, need, fightNow(hero)};
}

StepDone applyEvolution(const FellowPtr& hero, int fightBefore) {
    StepDone done;
    done.fightBefore = fightBefore;
    done.gains = hero->evolutionAttrImprove();
    // Gains and skill are read while the hero still has its old stage; after setEvoLevel the
    // lookup would be for the next stage's skill.
    done.unlockedSkill = hero->getUnlockSkillByEvoLevel(hero->evoLevel);
    hero->setEvoLevel(hero->evoLevel + 1, true);
    // The stage has now been raised, so this is the same row the check read as evoLevel + 1: row 3
    // for a hero going from 2 to 3.
    if (auto row = DB_evolution::getDataById(hero->evoLevel))
        for (const auto& m : tables::parseItemCountList((*row)[DB_evolution::col::material].toText()))
            if (m.count > 0) bagMgr::consumeItem(m.itemId, m.count);
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Fellow_Evolution, 1);
    done.fightAfter = attrMgr::getFightValueByFellow(hero);
    return done;
}

StepDone applyStarUp(const FellowPtr& hero, std::int64_t stonesUsed, int fightBefore) {
    StepDone done;
    done.fightBefore = fightBefore;
    done.gains = hero->risingStarAttrImprove();
    hero->setStarLevel(hero->starLevel + 1);
    // Takes the count that was sent with the request rather than reading the star table again for
    // a star that has since changed.
    bagMgr::consumeItem(soulStoneOf(*hero), stonesUsed);
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Fellow_RisingStar, 1);
    done.fightAfter = attrMgr::getFightValueByFellow(hero);
    return done;
}

void sendEvolution(const FellowPtr& hero, const EvolutionAsk& ask, std::weak_ptr<const void> owner,
                   std::function<void(const StepDone&)> onDone) {
    // Copied out because ask is a reference that may not outlive the call, while the reply comes
    // later.
    int before = ask.fightBefore;
    player::requestFellowEvolution(
        hero->fellowId, ask.itemUse,
        [hero, before, owner = std::move(owner), onDone = std::move(onDone)](const nlohmann::json&) {
            // The hero is held by the handler and updated even if the screen has closed; only
            // onDone depends on the owner. An empty owner counts as expired, so onDone would then
            // never run.
            StepDone done = applyEvolution(hero, before);
            if (!owner.expired() && onDone) onDone(done);
        });
}

void sendStarUp(const FellowPtr& hero, const StarUpAsk& ask, std::weak_ptr<const void> owner,
                std::function<void(const StepDone&)> onDone) {
    int before = ask.fightBefore;
    std::int64_t count = ask.count;
    player::requestFellowStarUp(
        hero->fellowId, ask.stones, ask.count,
        [hero, before, count, owner = std::move(owner), onDone = std::move(onDone)](const nlohmann::json&) {
            // As with evolution, the step is applied before the owner is tested, so closing the
            // screen loses the display and not the star.
            StepDone done = applyStarUp(hero, count, before);
            if (!owner.expired() && onDone) onDone(done);
        });
}

}  // namespace fellowView
