#include "game/base/role.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/tool.h"
#include "game/data/DBModules.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightTables.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/roleManager.h"
#include "game/state/stateDefine.h"

namespace {

// Distance from the centre line (dx) and height from the centre (dy) of the six places of a side.
struct Place {
    float dx, dy;
};
constexpr Place kPlaces[6] = {{203, 41}, {248, -60}, {293, -191}, {356, 11}, {401, -90}, {446, -183}};

std::int64_t wholeOf(const tables::Cell& c) {
    auto v = c.toNumber();
    if (!v || !std::isfinite(*v) || *v <= -9.2e18 || *v >= 9.2e18) return 0;
    return static_cast<std::int64_t>(*v);
}

}  // namespace

double RoleFightData::attr(int code) const {
    switch (code) {
        case g_Attr_Life: return double(nMaxHp);
        case g_Attr_Attack: return double(nAttack);
        case g_Attr_Defense: return double(nDefense);
        case g_Attr_Speed: return double(nSpeed);
        case g_Attr_Accurate: return double(nAccurate);
        case g_Attr_Miss: return double(nMiss);
        case g_Attr_Crit: return double(nCrit);
        default: return 0;
    }
}

Role::Role(tables::RowPtr resouse, bool left, int pos)
    : entityID(rolemgr::getEntityID()), resouseData(std::move(resouse)), curPos(pos), curRoleState(g_State_Init) {
    fightData.bLeft = left;
    int place = std::clamp(sidePos(pos), 1, 6) - 1;
    float d = left ? 1.0f : -1.0f;
    float cx = visibleSize.width / 2, cy = visibleSize.height / 2;
    fightData.beginPos = {cx - d * kPlaces[place].dx, cy + kPlaces[place].dy};
    fightData.enterPos = {fightData.beginPos.x - d * visibleSize.width / 2, fightData.beginPos.y};
}

void Role::setFellowFightData(const FighterDesc& hero) {
    auto& f = fightData;
    f.nId = hero.careerId;
    f.nEvoLevel = hero.evoLevel;
    f.nStarLevel = hero.starLevel;
    f.nCareerType = hero.careerType;
    f.nMaxHp = hero.attrs[0];
    f.nAttack = hero.attrs[1];
    f.nDefense = hero.attrs[2];
    f.nSpeed = hero.attrs[3];
    f.nAccurate = hero.attrs[4];
    f.nMiss = hero.attrs[5];
    f.nCrit = hero.attrs[6];
    f.skillList.insert(f.skillList.end(), hero.skills.begin(), hero.skills.end());
    f.attrPrmArr = hero.attrPrm;
    f.nHp = std::max<std::int64_t>(f.nMaxHp, 0);
}

void Role::setMonsterFightData(const tables::ConfigTableRow& m) {
    auto& f = fightData;
    f.nId = wholeOf(m["id"]);
    f.nEvoLevel = int(wholeOf(m["evo_level"]));
    f.nStarLevel = int(wholeOf(m["star"]));
    f.nCareerType = int(wholeOf(m["careertype"]));
    f.nMaxHp = wholeOf(m["life"]);
    f.nAttack = wholeOf(m["attr_attack"]);
    f.nDefense = wholeOf(m["attr_defence"]);
    f.nSpeed = wholeOf(m["attr_speed"]);
    f.nAccurate = wholeOf(m["attr_accurate"]);
    f.nMiss = wholeOf(m["attr_miss"]);
    f.nCrit = wholeOf(m["attr_crit"]);
    // Entry i of the skill cell belongs to slot i, up to the slots the evolution grade opens.
    auto evo = DB_evolution::getDataById(f.nEvoLevel);
    std::int64_t open = evo ? wholeOf((*evo)["unlock_skill"]) : 0;
    auto entries = tool::split(m["skillid"].toText(), "*");
    for (std::size_t i = 0; i < entries.size() && std::int64_t(i) < open; ++i) {
        auto fields = tool::split(entries[i], "|");
        if (fields.size() != 2) continue;
        auto id = tables::Cell(fields[0]).toNumber(), level = tables::Cell(fields[1]).toNumber();
        if (!id || !level) continue;
        f.skillList.push_back({int(i + 1), wholeOf(*id), int(wholeOf(*level))});
    }
    f.attrPrmArr = {1, 1, 1, 1, 1, 1, 1};
    f.nHp = std::max<std::int64_t>(f.nMaxHp, 0);
}

bool Role::isStanding() const { return curRoleState < g_State_Death; }

const FighterSkill* Role::getRoleSkillByPos(int slot) const {
    for (const auto& s : fightData.skillList)
        if (s.pos == slot) return &s;
    return nullptr;
}

const FighterSkill* Role::getRoleSkillBySkillId(std::int64_t skillId) const {
    for (const auto& s : fightData.skillList)
        if (s.id == skillId) return &s;
    return nullptr;
}

void Role::countTargetPos(int kind, double offsetX, double /*offsetY*/) {
    auto& f = fightData;
    float w = visibleSize.width, h = visibleSize.height;
    float d = f.bLeft ? 1.0f : -1.0f;
    RolePtr first = f.enemyIdList.empty() ? nullptr : fightMgr::GetFightRoleByRoleId(f.enemyIdList.front());
    switch (kind) {
        case g_Attack_Pos_Normal:
            if (first) f.targetPos = {first->fightData.beginPos.x - d * float(offsetX), first->fightData.beginPos.y};
            break;
        case g_Attack_Pos_MidAttacter:
            f.targetPos = f.skillPos = {w / 2 - d * 324, h / 2 - 105};
            break;
        case g_Attack_Pos_SelfPos: f.targetPos = f.beginPos; break;
        case g_Attack_Pos_FrontBeAttacker: f.targetPos = {w / 2 + d * 48, h / 2 - 60}; break;
        case g_Attack_Pos_MidFrontBeAttacker:
            if (first) f.targetPos = {w / 2, first->fightData.beginPos.y};
            break;
        case g_Attack_Pos_SecAttacker: f.targetPos = {w / 2 + d * 115, h / 2 + 5}; break;
        default: break;
    }
}

const hpInfo* Role::getHpInfoByBeAttackerPos(int pos, int n) const {
    if (n < 1) return nullptr;
    for (const auto& list : fightData.reduceHpList) {
        bool forTarget = std::any_of(list.begin(), list.end(), [pos](const hpInfo& h) { return h.nPos == pos; });
        if (forTarget && std::size_t(n) <= list.size()) return &list[std::size_t(n) - 1];
    }
    return nullptr;
}

void Role::modifyHp(const hpInfo& hit) {
    auto& f = fightData;
    bool wasDown = curRoleState >= g_State_Death;
    f.nHp = std::clamp<std::int64_t>(f.nHp + hit.nHp, 0, std::max<std::int64_t>(f.nMaxHp, 0));
    if (f.nHp > 0 || wasDown) return;
    // The first fall: the controls drop the fighter's transform mark while its state is still the old one.
    eventmgr::dispatchEvent(g_Event_Cancel_Active_State_UI, 0, entityID);
    curRoleState = g_State_Death;
    fightMgr::UpdateCanTransformList(entityID);
}

void Role::addBuffByBuffId(std::int64_t buffId, std::int64_t skillId, int casterPos) {
    const auto* row = fightTables::buff(buffId);
    if (!row) return;
    removeBuffByBuffId(buffId);
    int age = row->timing == g_Fight_Buff_Effect_StartTime_CurRound ? 1 : 0;
    fightData.buffList.push_back({buffId, skillId, casterPos, age});
}

void Role::removeBuffByBuffId(std::int64_t buffId) {
    std::erase_if(fightData.buffList, [buffId](const RoleBuffRecord& r) { return r.buffId == buffId; });
}

bool Role::checkBuffExist(std::int64_t buffId) const {
    return std::any_of(fightData.buffList.begin(), fightData.buffList.end(),
                       [buffId](const RoleBuffRecord& r) { return r.buffId == buffId; });
}

void Role::updateBuffList() {
    auto& list = fightData.buffList;
    for (std::size_t i = list.size(); i-- > 0;) {
        const auto* row = fightTables::buff(list[i].buffId);
        if (!row) continue;
        if (list[i].existRound >= row->survivalTime)
            list.erase(list.begin() + std::ptrdiff_t(i));
        else
            ++list[i].existRound;
    }
}

void Role::resetFightState() {
    auto& f = fightData;
    curSequenceType = 0;
    f.curFightActionEnd = false;
    f.attackId = 0;
    f.skillID = 0;
    f.reduceHpList.clear();
    f.enemyIdList.clear();
}

void Role::resetFightInfo(bool revive) {
    fightData.nHp = std::max<std::int64_t>(fightData.nMaxHp, 0);
    resetFightState();
    fightData.transformAttack = 0;
    if (revive)
        curRoleState = g_State_Init;
    else
        curRoleState = curRoleState >= g_State_Death ? g_State_beEat : g_State_Init;
    clearBuff();
}

void Role::update(float) {}
