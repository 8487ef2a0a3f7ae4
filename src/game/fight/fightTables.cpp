#include "game/fight/fightTables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/fight/recentEntries.h"
#include "game/state/stateDefine.h"

namespace fightTables {
namespace {

// Converted rows are kept with the rows they came from, so a table read again (after a package
// update) is noticed and converted afresh.
struct State {
    std::unordered_map<std::int64_t, std::pair<tables::RowPtr, SkillInfo>> skills;
    std::unordered_map<std::int64_t, std::pair<tables::RowPtr, BuffInfo>> buffs;
    std::unordered_map<int, std::pair<tables::RowPtr, StarInfo>> stars;
    std::shared_ptr<const tables::AttackShowDoc> attackShowDoc;
    std::shared_ptr<const tables::SkillShowDoc> skillShowDoc;
    std::uint64_t checkedGeneration = 0;  // the tables' data generation of the last check that held
    // Entries stay where they are until the maps are dropped.
    fightRecent::RecentEntries<std::pair<tables::RowPtr, SkillInfo>, 64> recentSkills;
    fightRecent::RecentEntries<std::pair<tables::RowPtr, BuffInfo>, 64> recentBuffs;
    fightRecent::RecentEntries<std::pair<tables::RowPtr, StarInfo>, 16> recentStars;
};
State g;

// A finite number of a cell, else 0.
double num(const tables::Cell& c) {
    auto v = c.toNumber();
    return v && std::isfinite(*v) ? *v : 0.0;
}

int whole(double v) { return v > -2e9 && v < 2e9 ? static_cast<int>(v) : 0; }

std::vector<double> parseShares(const std::string& text) {
    std::vector<double> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        if (auto v = tables::Cell(text.substr(start, end - start)).toNumber(); v && std::isfinite(*v))
            out.push_back(*v / 100.0);
        start = end + 1;
    }
    return out;
}

BuffInfo convertBuff(const tables::ConfigTableRow& row) {
    BuffInfo b;
    b.buffType = whole(num(row[DB_buff::col::buff_type]));
    b.isDebuff = whole(num(row[DB_buff::col::is_debuff]));
    b.timing = whole(num(row[DB_buff::col::timing]));
    b.survivalTime = whole(num(row[DB_buff::col::survival_time]));
    b.code1 = whole(num(row[DB_buff::col::effect_attr1]));
    b.init1 = num(row[DB_buff::col::attr1_init]);
    b.grow1 = num(row[DB_buff::col::attr1_grow]);
    b.code2 = whole(num(row[DB_buff::col::effect_attr2]));
    b.init2 = num(row[DB_buff::col::attr2_init]);
    b.grow2 = num(row[DB_buff::col::attr2_grow]);
    return b;
}

SkillInfo load(std::int64_t id) {
    SkillInfo s;
    if (auto row = DB_skill::getDataById(id)) {
        s.shares = parseShares((*row)[DB_skill::col::sub_percent].toText());
        s.hasRow = !s.shares.empty();
        if (!s.hasRow) Log::warn("battle: skill row without a usable share list", id);
        s.percentPar = num((*row)[DB_skill::col::percent_par]);
        s.growPar = num((*row)[DB_skill::col::grow_par]);
        s.damageInit = num((*row)[DB_skill::col::damage_init]);
        s.buff = static_cast<std::int64_t>(num((*row)[DB_skill::col::buff]));
        s.relationId = static_cast<std::int64_t>(num((*row)[DB_skill::col::relation_id]));
    }
    if (auto rec = DB_attackShowEffect::getDataById(id)) {
        s.hasAttackShow = true;
        s.attackRange = whole(rec->attackRange);
        s.attackOffsetX = rec->offsetX;
        s.attackOffsetY = rec->offsetY;
    }
    if (auto rec = DB_skillShowEffect::getDataById(id)) {
        s.hasSkillShow = true;
        s.skillRange = whole(rec->attackRange);
        s.skillAttackPos = whole(rec->attackPos);
        s.skillOffsetX = rec->offsetX;
        s.skillOffsetY = rec->offsetY;
        for (const auto& e : rec->effectList) s.effectAniIds.push_back(whole(e.aniId));
    }
    return s;
}

constexpr int kRangeWeakestOwn = 6;

// Range 6 aims at the weakest fighter of the attacker's own side, the attacker itself included: a row
// that also deals damage would strike its own team, and one whose beats land an ordinary blow rather
// than a heal would knock its own side about (the attacker's own blow is applied without a reaction).
// Such rows are reported once per read of the tables.
void checkOwnSideRows() {
    auto strikes = [](const tables::SkillShowRecord& rec) {
        return std::any_of(rec.effectList.begin(), rec.effectList.end(), [](const tables::ShowEffect& e) {
            return e.isAttack && e.endAction.view() != g_Ani_Event_Cure;
        });
    };
    auto damages = [](const std::string& id) {
        auto n = tables::Cell(id).toNumber();
        auto row = n ? DB_skill::getDataById(*n) : nullptr;
        return row && (num((*row)[DB_skill::col::percent_par]) > 0 || num((*row)[DB_skill::col::grow_par]) > 0 ||
                       num((*row)[DB_skill::col::damage_init]) > 0);
    };
    if (g.skillShowDoc)
        for (const auto& rec : g.skillShowDoc->skillShowEffect)
            if (whole(rec.attackRange) == kRangeWeakestOwn) {
                if (damages(rec.skillId))
                    Log::error("battle data error: a skill aimed at its own side deals damage", rec.skillId);
                if (strikes(rec))
                    Log::error("battle data error: a skill aimed at its own side lands an ordinary blow", rec.skillId);
            }
    if (g.attackShowDoc)
        for (const auto& rec : g.attackShowDoc->attackShowEffect)
            if (whole(rec.attackRange) == kRangeWeakestOwn)
                Log::error("battle data error: a plain attack aimed at its own side deals damage", rec.attackId);
}

}  // namespace

const SkillInfo& skill(std::int64_t id) {
    return g.recentSkills
        .get(id,
             [id]() -> const std::pair<tables::RowPtr, SkillInfo>& {
                 auto it = g.skills.find(id);
                 if (it == g.skills.end())
                     it = g.skills.emplace(id, std::pair{DB_skill::getDataById(id), load(id)}).first;
                 return it->second;
             })
        .second;
}

const BuffInfo* buff(std::int64_t id) {
    const auto& e = g.recentBuffs.get(id, [id]() -> const std::pair<tables::RowPtr, BuffInfo>& {
        auto it = g.buffs.find(id);
        if (it == g.buffs.end()) {
            auto row = DB_buff::getDataById(id);
            it = g.buffs.emplace(id, std::pair{row, row ? convertBuff(*row) : BuffInfo{}}).first;
        }
        return it->second;
    });
    return e.first ? &e.second : nullptr;
}

const StarInfo* risingStar(int starLevel) {
    const auto& e = g.recentStars.get(starLevel, [starLevel]() -> const std::pair<tables::RowPtr, StarInfo>& {
        auto it = g.stars.find(starLevel);
        if (it == g.stars.end()) {
            auto row = DB_rising_star::getDataById(starLevel);
            StarInfo s = row ? StarInfo{num((*row)[DB_rising_star::col::skilldamage1_grow]),
                                        num((*row)[DB_rising_star::col::skilldamage2_grow])}
                             : StarInfo{};
            it = g.stars.emplace(starLevel, std::pair{row, s}).first;
        }
        return it->second;
    });
    return e.first ? &e.second : nullptr;
}

// Whether a table has been read again since its rows were converted. A read replaces every row of
// the table, so the first converted entry that has a row tells (entries of ids without a row before
// it are asked too, as a read may have given them one).
template <class Map, class RowOf>
bool readAgain(const Map& converted, RowOf rowOf) {
    for (const auto& [id, e] : converted) {
        if (rowOf(id) != e.first) return true;
        if (e.first) return false;
    }
    return false;
}

void refresh() {
    // No table read or released since the last check: the converted rows still hold.
    if (g.checkedGeneration != 0 && g.checkedGeneration == tables::TableModule::dataGeneration()) return;
    bool stale = DB_attackShowEffect::module().document() != g.attackShowDoc ||
                 DB_skillShowEffect::module().document() != g.skillShowDoc ||
                 readAgain(g.skills, [](std::int64_t id) { return DB_skill::getDataById(id); }) ||
                 readAgain(g.buffs, [](std::int64_t id) { return DB_buff::getDataById(id); }) ||
                 readAgain(g.stars, [](int id) { return DB_rising_star::getDataById(id); });
    if (stale) {
        g = State{};
        g.attackShowDoc = DB_attackShowEffect::module().document();
        g.skillShowDoc = DB_skillShowEffect::module().document();
        checkOwnSideRows();
    }
    g.checkedGeneration = tables::TableModule::dataGeneration();
}

}  // namespace fightTables
