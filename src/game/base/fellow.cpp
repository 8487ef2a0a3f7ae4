/*
 * Holds a hero's development state and derives levels, skill unlocks, readiness answers and gain
 * lists from the config tables, the bag and the account level. Experience flows from modifyExp
 * through setExp, which caps it, to countLevelUp, which raises the level and fires the level-up
 * event. Readiness checks change nothing. The gain methods differ in timing: star and evolution
 * gains look one grade ahead of the current one, while level gains look back from a level already
 * reached.
 */
#include "game/base/fellow.h"

#include <cmath>
#include <string>

#include "game/base/player.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/data/attributeColumns.h"
#include "game/data/cellEncodings.h"
#include "game/data/valueScales.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"

namespace {
// One list for all heroes, separate from the equipment list of the same name. A gain method that
// returns none leaves the earlier list in place.
std::optional<AttrGainList> g_gainList;  // the class's current gain list

// The order is that of the attribute codes: entry c - 1 fills attrPrmArr[c - 1], which ratio(c)
// reads. Reordering it would give attributes each other's ratios.
constexpr DB_career::Column kRatioColumns[g_Fellow_Attr_Count] = {
    DB_career::col::hp_prm,  DB_career::col::atk_prm,  DB_career::col::def_prm, DB_career::col::speed_prm,
    DB_career::col::hit_prm, DB_career::col::miss_prm, DB_career::col::crit_prm};
using namespace tables::attributeColumns;
}  // namespace

bool materialsInBag(const tables::Cell& materialCell) {
    // A single missing or short entry fails the whole test; a cell that yields no entries passes.
    for (const auto& e : tables::parseItemCountList(materialCell.toText())) {
        auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, e.itemId);
        if (!entry || entry->getItemBaseInfo().itemCount < e.count) return false;
    }
    return true;
}

fellow::fellow(tables::RowPtr careerRow, tables::RowPtr resouseRow) {
    initFellowInfo(std::move(careerRow), std::move(resouseRow));
}

std::shared_ptr<fellow> fellow::make(std::int64_t careerId) {
    auto career = DB_career::getDataById(careerId);
    if (!career) return nullptr;
    auto res = DB_career_resouse::getDataById((*career)[DB_career::col::resouse_id].integer());
    if (!res) return nullptr;
    return std::make_shared<fellow>(career, res);
}

// Returns the object to an undeveloped hero: levels, equipment, skills and fate bonuses are
// dropped. A null career row leaves id 0, ratios of 0 and no skill ids. cappedByAccount is left as
// it was.
void fellow::initFellowInfo(tables::RowPtr careerRow, tables::RowPtr resouseRow) {
    roleData = std::move(careerRow);
    resouseData = std::move(resouseRow);
    fellowId = roleData ? (*roleData)[DB_career::col::id].integer() : 0;
    level = 0;
    exp = 0;
    starLevel = 0;
    evoLevel = 0;
    dungeonStar = 0;
    equipment.clear();
    skillList.clear();
    baseAttr.fill(0);
    for (int c = 0; c < g_Fellow_Attr_Count; ++c)
        attrPrmArr[std::size_t(c)] = roleData ? tables::perMille((*roleData)[kRatioColumns[c]].number()) : 0.0;
    encourageList.clear();
    skillIdList.clear();
    // The pieces keep their order because skill positions index this list: position p is entry p -
    // 1.
    if (roleData)
        for (auto& piece : tool::split((*roleData)[DB_career::col::skill_positon].toText(), "|"))
            skillIdList.emplace_back(piece);
    levelGap = 0;
    nLastExp = 0;
}

void fellow::setEvoLevel(int grade, bool unlockSkill) {
    evoLevel = grade;
    if (!unlockSkill) return;
    auto row = DB_evolution::getDataById(grade);
    if (!row) return;
    int p = int((*row)[DB_evolution::col::unlock_skill].integer());
    const auto& ids = skillIds();
    // The position counts from 1, so 0 unlocks nothing. The unlock test keeps a repeated call for
    // the same grade from adding a second record, as addSkill itself does not look for one.
    if (p >= 1 && p <= int(ids.size()) && !checkSkillIsUnlock(ids[std::size_t(p - 1)])) addSkill(p, 1);
}

void fellow::countLevelUp(std::int64_t experience) {
    int candidate = level;
    for (int lv = 1; lv <= g_Max_Fellow_Level; ++lv) {
        auto row = DB_exp_career::getDataById(lv);
        // A row holds the highest experience of its level, so the first row that is not exceeded
        // gives the level. With rows of 100 and 250 for levels 1 and 2, experience 100 is level 1
        // and 101 is level 2. The walk relies on rows rising with the level.
        if (row && experience <= (*row)[DB_exp_career::col::exp].integer()) {
            candidate = lv;
            break;
        }
    }
    // A new hero starts at level 0, so the first experience set on it can fire the event too, not
    // just later gains.
    if (candidate > level) {
        level = candidate;
        eventmgr::dispatchEvent(g_Event_Fellow_LevelUp, 0);
    }
}

void fellow::setExp(std::int64_t experience) {
    exp = experience;
    // A missing row (account level not yet known) caps nothing.
    if (cappedByAccount) {
        // The cap is the top experience of the account's level, so the level counted from it does
        // not pass the account's. The stored experience itself is cut, and the surplus is lost.
        if (auto cap = DB_exp_career::getDataById(player::getLevel());
            cap && exp > (*cap)[DB_exp_career::col::exp].integer())
            exp = (*cap)[DB_exp_career::col::exp].integer();
    }
    countLevelUp(exp);
}

void fellow::modifyExp(std::int64_t delta) {
    int before = level;
    // The old level and experience must be read before setExp overwrites them. levelGap is never
    // negative, since experience can fall here but the level cannot.
    nLastExp = exp;
    setExp(exp + delta);
    levelGap = level - before;
}

void fellow::initFellowEquip(const std::vector<EquipRow>& rows) {
    for (const auto& r : rows) addEquipmentWithPos(r.slot, r.enhanceLevel, r.evoLevel);
}

std::shared_ptr<::equipment> fellow::getEquipmentByPos(int slot) const {
    auto it = equipment.find(slot);
    return it == equipment.end() ? nullptr : it->second;
}

void fellow::addEquipmentWithPos(int slot, int enhanceLevel, int evo) {
    // A piece already in the slot is replaced, while anyone holding the old pointer keeps the old
    // piece. The :: is needed because the member map hides the class name.
    equipment[slot] = std::make_shared<::equipment>(slot, enhanceLevel, evo);
}

void fellow::removeEquipmentWithPos(int slot) { equipment.erase(slot); }

void fellow::initSkillList(const std::vector<SkillRow>& rows) {
    for (const auto& r : rows) addSkill(r.pos, r.level);
}

void fellow::addSkill(int pos, int lv) {
    const auto& ids = skillIds();
    tables::Cell id = pos >= 1 && pos <= int(ids.size()) ? ids[std::size_t(pos - 1)] : tables::Cell(0);
    skillList.push_back(SkillRecord{pos, lv, id});
}

bool fellow::checkSkillIsUnlock(const tables::Cell& skillId) const {
    for (const auto& s : skillList)
        if (s.id == skillId) return true;
    return false;
}

// The pointer leads into skillList, so a later addSkill may invalidate it; look the skill up again
// instead of keeping it.
SkillRecord* fellow::getSkillDataBySkillId(const tables::Cell& skillId) {
    for (auto& s : skillList)
        if (s.id == skillId) return &s;
    return nullptr;
}

SkillRecord* fellow::getSkillDataByPos(int pos) {
    for (auto& s : skillList)
        if (s.pos == pos) return &s;
    return nullptr;
}

tables::RowPtr fellow::getStarData(int star) const { return DB_rising_star::getDataById(star); }

// Takes the current grade and reads the row after it. An already learned skill, or an id that is
// not a plain integer, also gives 0.
std::int64_t fellow::getUnlockSkillByEvoLevel(int grade) const {
    auto row = DB_evolution::getDataById(grade + 1);
    if (!row) return 0;
    int p = int((*row)[DB_evolution::col::unlock_skill].integer());
    const auto& ids = skillIds();
    if (p < 1 || p > int(ids.size())) return 0;
    const auto& id = ids[std::size_t(p - 1)];
    if (checkSkillIsUnlock(id)) return 0;
    return tables::parseCanonicalInteger(id.toText()).value_or(0);
}

bool fellow::canEvolution() const {
    auto next = DB_evolution::getDataById(evoLevel + 1);
    return next && level >= (*next)[DB_evolution::col::level_limit].integer() &&
           materialsInBag((*next)[DB_evolution::col::material]);
}

bool fellow::canRisingStar() const {
    if (!roleData) return false;
    auto stones = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, (*roleData)[DB_career::col::material_id].integer());
    auto next = DB_rising_star::getDataById(starLevel + 1);
    // The career row names the stone and the next star row the amount; at the last star there is
    // no next row and the answer is false.
    return stones && next &&
           stones->getItemBaseInfo().itemCount >= (*next)[DB_rising_star::col::material_num].integer();
}

bool fellow::canEquipEvolution() const {
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot)
        if (auto e = getEquipmentByPos(slot); e && e->canEvolution()) return true;
    return false;
}

bool fellow::canLevelUp() const {
    bool hasItem = false;
    for (int id = g_Item_AddExp_Start; id <= g_Item_AddExp_End && !hasItem; ++id)
        hasItem = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, id) != nullptr;
    // One experience item of the id range is enough, but the hero must be below the account level:
    // a level 20 hero of a level 20 account is refused.
    return hasItem && player::getLevel() > level;
}

namespace {
// floor((to - from) / 100 x ratio) for the four star attributes, 0 for a code above 7.
AttrGainList starGains(const fellow& hero, const tables::ConfigTableRow& from, int fromLevel,
                       const tables::ConfigTableRow& to, int toLevel) {
    AttrGainList list;
    for (int k = 1; k <= 4; ++k) {
        int c = int(from[kStarCode[k - 1]].integer());
        int value = 0;
        if (c <= 7) {
            // An attribute is init + grow x level, in hundredths. The same formula serves a star
            // step (two rows, one level) and a level step (one row, two levels). With init 1000
            // and grow 50, levels 10 to 12 give 1600 - 1500 = 100, which is 1 before the ratio.
            double a = to[kStarInit[k - 1]].number() + to[kStarGrow[k - 1]].number() * toLevel;
            double b = from[kStarInit[k - 1]].number() + from[kStarGrow[k - 1]].number() * fromLevel;
            value = int(std::floor((a - b) / 100.0 * hero.ratio(k)));
        }
        list.push_back({k, value});
    }
    return list;
}
}  // namespace

// Call it before starLevel is raised; afterwards it would describe the following star.
std::optional<AttrGainList> fellow::risingStarAttrImprove() {
    auto cur = getStarData(starLevel);
    auto next = getStarData(starLevel + 1);
    if (!cur || !next) return std::nullopt;
    g_gainList = starGains(*this, *cur, level, *next, level);
    return g_gainList;
}

// Call it after the level has risen, with the level from before; equal levels give gains of 0.
std::optional<AttrGainList> fellow::levelUpAttrImprove(int previousLevel) {
    auto cur = getStarData(starLevel);
    if (!cur) return std::nullopt;
    g_gainList = starGains(*this, *cur, previousLevel, *cur, level);
    return g_gainList;
}

std::optional<AttrGainList> fellow::evolutionAttrImprove() {
    auto cur = DB_evolution::getDataById(evoLevel);
    auto next = DB_evolution::getDataById(evoLevel + 1);
    if (!cur || !next) return std::nullopt;
    AttrGainList list;
    for (int k = 1; k <= g_Fellow_Attr_Count; ++k) {
        int c = int((*cur)[kEvoCode[k - 1]].integer());
        // Such a code is left out of this list, whereas starGains keeps its place with a gain of
        // 0.
        if (c > 7) continue;
        double diff = (*next)[kEvoValue[k - 1]].number() - (*cur)[kEvoValue[k - 1]].number();
        list.push_back({k, int(std::floor(diff / 100.0 * ratio(k)))});
    }
    g_gainList = list;
    return g_gainList;
}

void fellow::releaseWaveTxtTable() { g_gainList.reset(); }
// The reference is to the shared list itself, so the next successful gain call or a release
// changes what the caller sees.
const std::optional<AttrGainList>& fellow::currentGainList() { return g_gainList; }
