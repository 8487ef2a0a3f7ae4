/*
 * Keeps one fighter of a battle: its numbers, its buffs, its places on the field and its drawing.
 * rebuild prepares the object, new or reused, then a fight-data setter fills the numbers and
 * loadRoleRes creates the skeleton, whose notices go back to the state machine that update drives.
 * A blow reaches hitTaken, which shows it and reports the first fall to the installed RoleBattle.
 * Without a skeleton the drawing steps return early and a run counts as finished, so a fighter
 * also works undrawn.
 */
#include "game/base/role.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/base/player.h"
#include "game/base/roleBattle.h"
#include "game/common/toolNode.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/define/effectKinds.h"
#include "game/fight/fightTables.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/roleManager.h"
#include "game/state/roleStateMachine.h"
#include "game/state/stateDefine.h"
#include "host/LabelBMFont.h"
#include "host/SpriteFrameCache.h"
#include "host/actions/Actions.h"
#include "host/ui/LoadingBar.h"

namespace {
// Not owned: install only stores the pointer. It is null while no battle is installed, so the code
// below checks it before use.
RoleBattle* g_battle = nullptr;
std::uint64_t g_lastBuffStamp = 0;  // shared by every fighter, so a stamp names one list only
}  // namespace

RoleBattle* RoleBattle::current() { return g_battle; }
void RoleBattle::install(RoleBattle* battle) { g_battle = battle; }

namespace {

// Distance from the centre line (dx) and height from the centre (dy) of the six places of a side.
struct Place {
    float dx, dy;
};
constexpr Place kPlaces[6] = {{203, 41}, {248, -60}, {293, -191}, {356, 11}, {401, -90}, {446, -183}};

// Tags and z-orders of the skeleton's decorations.
constexpr int kBarBackTag = 1, kBarTag = 2, kBarFrameTag = 3, kBadgeTag = 4;
constexpr int kFloorZ = -100, kNumberZ = 5, kDeathAniTag = 7;
constexpr int kRecoilTag = 0x5201;  // the knock-back of a blow

std::string textOf(const tables::RowPtr& row, const DB_career_resouse::Column& key) {
    return row ? (*row)[key].toText() : std::string();
}
// A missing row, a cell that is no number and a number that is not finite all become 0.
// checkMoveIsEnd counts on this to recognise a missing speed.
double numberOf(const tables::RowPtr& row, const DB_career_resouse::Column& key) {
    if (!row) return 0;
    auto v = (*row)[key].toNumber();
    return v && std::isfinite(*v) ? *v : 0.0;
}

std::int64_t wholeOf(const tables::Cell& c) {
    auto v = c.toNumber();
    if (!v || !std::isfinite(*v) || *v <= -9.2e18 || *v >= 9.2e18) return 0;
    return static_cast<std::int64_t>(*v);
}

}  // namespace

// The life code answers with the maximum, not with the hit points left. A code that is not listed
// gives 0.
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

Role::Role(tables::RowPtr resouse, bool left, int pos) { rebuild(std::move(resouse), left, pos); }

// A fighter dropped with its battle takes its drawing off the screen.
Role::~Role() { removeRoleRes(); }

// The drawing goes first, because removing it clears the listeners that point at this fighter. A
// notice arriving after the reset would otherwise make getRoleStateMachine create a new machine
// for a retired fighter.
void Role::retire() {
    removeRoleRes();
    life_.reset();
    stateMachine.reset();
}

void Role::rebuild(tables::RowPtr resouse, bool left, int pos) {
    retire();
    // A new id for each use of the object, so that a reused fighter is not taken for its
    // predecessor by code that asks by id, such as the fallPending check in hitTaken.
    entityID = rolemgr::getEntityID();
    resouseData = std::move(resouse);
    curPos = pos;
    curSequenceType = 0;
    curRoleState = g_State_Init;
    transformedForm = false;
    playedSeconds = 0;
    // Every number afresh, in place; the lists are assigned empty, so they keep their room.
    static const RoleFightData kFresh;
    fightData = kFresh;
    // The assignment above emptied the buff list without going through clearBuff, so the stamp has
    // to be renewed by hand.
    buffsChanged();
    fightData.bLeft = left;
    // The clamp keeps the index inside the six places even if sidePos gives a number outside 1 to
    // 6.
    int place = std::clamp(sidePos(pos), 1, 6) - 1;
    float d = left ? 1.0f : -1.0f;
    const host::Size screen = tool::visibleSize();
    float cx = screen.width / 2, cy = screen.height / 2;
    // The right side mirrors the left. On a 960 by 640 screen the first place is at x 277 on the
    // left (480 - 203) and 683 on the right, both at y 361. The entry point lies half a screen
    // further out, at -203 and 1163, so the fighter starts outside the picture.
    fightData.beginPos = {cx - d * kPlaces[place].dx, cy + kPlaces[place].dy};
    fightData.enterPos = {fightData.beginPos.x - d * screen.width / 2, fightData.beginPos.y};
    // Room for a whole side of targets and their sub-hits, so that the first attacks grow nothing.
    fightData.enemyIdList.reserve(6);
    fightData.reduceHpList.reserve(12);
}

void Role::setFellowFightData(const FighterDesc& hero) {
    auto& f = fightData;
    f.nId = hero.careerId;
    f.nEvoLevel = hero.evoLevel;
    f.nStarLevel = hero.starLevel;
    f.nCareerType = hero.careerType;
    // The order of attrs is fixed: life, attack, defence, speed, accuracy, miss, crit.
    // monsterDescriptor fills it in the same order, so a change here has to be made there as well.
    f.nMaxHp = hero.attrs[0];
    f.nAttack = hero.attrs[1];
    f.nDefense = hero.attrs[2];
    f.nSpeed = hero.attrs[3];
    f.nAccurate = hero.attrs[4];
    f.nMiss = hero.attrs[5];
    f.nCrit = hero.attrs[6];
    // The skills are appended, not replaced. The list has to be empty before, which rebuild sees
    // to; calling this twice without it would double them.
    f.skillList.insert(f.skillList.end(), hero.skills.begin(), hero.skills.end());
    f.attrPrmArr = hero.attrPrm;
    // The fighter starts at full health, and a negative maximum counts as 0.
    f.nHp = std::max<std::int64_t>(f.nMaxHp, 0);
}

// Puts a monster's table row into the same form as a hero, so that both kinds of fighter are
// filled by setFellowFightData.
FighterDesc Role::monsterDescriptor(const tables::ConfigTableRow& m) {
    FighterDesc d;
    d.careerId = wholeOf(m[DB_monster_battle::col::id]);
    d.evoLevel = int(wholeOf(m[DB_monster_battle::col::evo_level]));
    d.starLevel = int(wholeOf(m[DB_monster_battle::col::star]));
    d.careerType = int(wholeOf(m[DB_monster_battle::col::careertype]));
    namespace mc = DB_monster_battle::col;
    const DB_monster_battle::Column attrs[7] = {mc::life,          mc::attr_attack, mc::attr_defence, mc::attr_speed,
                                                mc::attr_accurate, mc::attr_miss,   mc::attr_crit};
    for (std::size_t i = 0; i < 7; ++i) d.attrs[i] = wholeOf(m[attrs[i]]);
    // Entry i of the skill cell belongs to slot i, up to the slots the evolution grade opens.
    auto evo = DB_evolution::getDataById(d.evoLevel);
    // Without a row for the evolution grade no slot is open and the monster has no skills.
    std::int64_t open = evo ? wholeOf((*evo)[DB_evolution::col::unlock_skill]) : 0;
    auto entries = tool::split(m[DB_monster_battle::col::skillid].toText(), "*");
    // With two slots open, "101|2*102|1*103|1" gives skill 101 at level 2 in slot 1 and skill 102
    // at level 1 in slot 2; the third entry is dropped.
    for (std::size_t i = 0; i < entries.size() && std::int64_t(i) < open; ++i) {
        auto fields = tool::split(entries[i], "|");
        // A malformed entry is skipped but still uses up its index, so the entries after it keep
        // their own slots.
        if (fields.size() != 2) continue;
        auto id = tables::Cell(fields[0]).toNumber(), level = tables::Cell(fields[1]).toNumber();
        if (!id || !level) continue;
        d.skills.push_back({int(i + 1), wholeOf(*id), int(wholeOf(*level))});
    }
    return d;
}

void Role::setMonsterFightData(const tables::ConfigTableRow& m) { setFellowFightData(monsterDescriptor(m)); }

// The machine is made on first use, also from a const fighter, and again after retire has dropped
// it. Callers should ask for it each time and not keep the pointer.
RoleState* Role::getRoleStateMachine() const {
    if (!stateMachine) stateMachine = std::make_unique<RoleState>(const_cast<Role*>(this), FELLOW_STATE_MACHINE);
    return stateMachine.get();
}

void Role::countTargetPos(int kind, double offsetX, double offsetY) {
    auto* battle = RoleBattle::current();
    const Role* first = nullptr;
    // Only these two kinds stand by the first enemy.
    if ((kind == g_Attack_Pos_Normal || kind == g_Attack_Pos_MidFrontBeAttacker) && battle &&
        !fightData.enemyIdList.empty())
        first = battle->fighterById(fightData.enemyIdList.front());
    countTargetPos(kind, offsetX, offsetY, first);
}

void Role::countTargetPos(int kind, double offsetX, double /*offsetY*/, const Role* firstEnemy) {
    auto& f = fightData;
    float d = f.bLeft ? 1.0f : -1.0f;
    // The plain attack's point, the most common, needs no screen size.
    if (kind == g_Attack_Pos_Normal) {
        // offsetX is the gap left in front of the enemy, on the attacker's side. With a gap of
        // 100, a left fighter attacking an enemy at x 683 stops at 583, and a right one attacking
        // an enemy at 277 stops at 377. Without an enemy the old target stays.
        if (const Role* first = firstEnemy)
            f.targetPos = {first->fightData.beginPos.x - d * float(offsetX), first->fightData.beginPos.y};
        return;
    }
    const host::Size screen = tool::visibleSize();
    float w = screen.width, h = screen.height;
    switch (kind) {
        // The only kind that sets skillPos too; the others leave it as it was.
        case g_Attack_Pos_MidAttacter: f.targetPos = f.skillPos = {w / 2 - d * 324, h / 2 - 105}; break;
        case g_Attack_Pos_SelfPos: f.targetPos = f.beginPos; break;
        case g_Attack_Pos_FrontBeAttacker: f.targetPos = {w / 2 + d * 48, h / 2 - 60}; break;
        case g_Attack_Pos_MidFrontBeAttacker:
            if (const Role* first = firstEnemy) f.targetPos = {w / 2, first->fightData.beginPos.y};
            break;
        case g_Attack_Pos_SecAttacker: f.targetPos = {w / 2 + d * 115, h / 2 + 5}; break;
        default: break;
    }
}

// Finds the n-th hit on a position, counted from 1. If the list holds hits on 3, 8, 3, then
// position 3 with n = 2 gives the last entry and n = 3 gives null. The count drops only on a
// match, because && tests the position first. The pointer goes into reduceHpList and is good only
// until that list changes.
const hpInfo* Role::getHpInfoByBeAttackerPos(int pos, int n) const {
    if (n < 1) return nullptr;
    for (const auto& h : fightData.reduceHpList)
        if (h.nPos == pos && --n == 0) return &h;
    return nullptr;
}

// The hit points must already be lowered when this is called: hit is used only for the number
// shown, while the bar and the fall go by nHp.
void Role::hitTaken(const hpInfo& hit) {
    auto& f = fightData;
    if (curRoleArmature) {
        hpHurtEffect(hit);
        updateHpBar();
    }
    if (f.nHp > 0) return;
    // Only the first fall counts: a fighter already fallen, or whose fall waits for the record's end,
    // does not fall again.
    auto* battle = RoleBattle::current();
    if (!battle || curRoleState >= g_State_Death || battle->fallPending(entityID)) return;
    battle->fell(*this);
}

void Role::updateHpBar() {
    if (!hpBar || !curRoleArmature) return;
    if (fightData.nHp > 0) {
        // Divided as doubles, since whole numbers would give 0 for every wounded fighter: 450 of
        // 1800 shows 25 percent. A maximum of 0 shows an empty bar.
        hpBar->setPercent(fightData.nMaxHp > 0 ? float(double(fightData.nHp) / double(fightData.nMaxHp) * 100) : 0.0f);
        return;
    }
    // Fallen: the bar and its decorations go, the floor sprite stays.
    hpBar->setVisible(false);
    // Nothing here makes them visible again. A fighter put back by resetFightInfo gets new ones
    // when loadRoleRes draws it again.
    for (int tag : {kBarBackTag, kBarFrameTag, kBadgeTag})
        if (auto n = curRoleArmature->getChildByTag(tag)) n->setVisible(false);
}

// An unknown buff id is ignored. The old record with the same id goes first, so a buff does not
// stack with itself: a second cast starts its rounds again under the new caster.
void Role::addBuffByBuffId(std::int64_t buffId, std::int64_t skillId, int casterPos) {
    const auto* row = fightTables::buff(buffId);
    if (!row) return;
    removeBuffByBuffId(buffId);
    // A buff that works from the current round starts one round older and so ends one ageing
    // sooner. With a survival time of 2 it is removed by the second call of ageBuffs, any other by
    // the third.
    int age = row->timing == g_Fight_Buff_Effect_StartTime_CurRound ? 1 : 0;
    fightData.buffList.push_back({buffId, skillId, casterPos, age});
    buffsChanged();
}

void Role::removeBuffByBuffId(std::int64_t buffId) {
    // The stamp is renewed only if a record really went, so an unchanged list keeps its stamp.
    if (std::erase_if(fightData.buffList, [buffId](const RoleBuffRecord& r) { return r.buffId == buffId; }) > 0)
        buffsChanged();
}

void Role::clearBuff() {
    if (fightData.buffList.empty()) return;
    fightData.buffList.clear();
    buffsChanged();
}

// Each change to which buffs are in the list has to end with this call, or a result remembered
// under the old stamp would pass for current.
void Role::buffsChanged() { buffStamp_ = ++g_lastBuffStamp; }

bool Role::checkBuffExist(std::int64_t buffId) const {
    return std::any_of(fightData.buffList.begin(), fightData.buffList.end(),
                       [buffId](const RoleBuffRecord& r) { return r.buffId == buffId; });
}

void Role::ageBuffs() {
    auto& list = fightData.buffList;
    // Runs from the back, so erasing an entry does not move one that is still to be visited.
    // Testing before the decrement keeps the unsigned index from wrapping on an empty list.
    for (std::size_t i = list.size(); i-- > 0;) {
        const auto* row = fightTables::buff(list[i].buffId);
        if (!row) continue;
        if (list[i].existRound >= row->survivalTime) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            // Only a removal renews the stamp. A rise in existRound alone does not, so nothing
            // kept by stamp may depend on a buff's age.
            buffsChanged();
        } else
            ++list[i].existRound;
    }
}

void Role::resetFightInfo(bool revive) {
    // Noted before the drawing is removed, because both pointers are null afterwards. A fighter
    // that was not drawn stays undrawn.
    bool drawn = curRoleArmature || deathAni;
    removeRoleRes();
    fightData.nHp = std::max<std::int64_t>(fightData.nMaxHp, 0);
    resetFightState();
    fightData.transformAttack = 0;
    // The hit points are refilled in either case, so without revive it is the state alone that
    // still sets a fallen fighter apart. It is settled before loadRoleRes, which goes by it when
    // hiding the skeleton.
    if (revive)
        curRoleState = g_State_Init;
    else
        curRoleState = curRoleState >= g_State_Death ? g_State_beEat : g_State_Init;
    clearBuff();
    if (drawn) loadRoleRes(false);
}

void Role::update(float dt) { getRoleStateMachine()->update(dt); }

// --- Drawing ---

void Role::removeRoleRes() {
    if (curRoleArmature) {
        curRoleArmature->setStartListener({});
        curRoleArmature->setEndListener({});
        curRoleArmature->setCompleteListener({});
        curRoleArmature->setEventListener({});
        curRoleArmature->removeFromParent();
    }
    // The death icon is not a child of the skeleton and has to be taken off by itself. The bar is
    // one, and leaves together with the skeleton.
    if (deathAni) deathAni->removeFromParent();
    curRoleArmature.reset();
    hpBar.reset();
    deathAni.reset();
}

void Role::loadRoleRes(bool transformed) {
    curRoleArmature.reset();
    hpBar.reset();
    transformedForm = transformed;
    if (!resouseData) return;
    const auto& r = resouseData;
    auto skeleton = host::SkeletonAnimation::createWithFile(
        textOf(r, transformed ? DB_career_resouse::col::res_tjson_path : DB_career_resouse::col::res_json_path),
        textOf(r, transformed ? DB_career_resouse::col::res_tatlas_path : DB_career_resouse::col::res_atlas_path), 1);
    // A skeleton whose files did not load is treated as none, and the fighter goes on undrawn.
    if (skeleton && !skeleton->isLoaded()) skeleton.reset();
    if (skeleton) {
        // Every notice goes to the state machine; the skeleton may outlive the fighter, so the
        // listeners are cleared when it is dropped.
        auto forward = [this](int kind) {
            return [this, kind](const host::TrackEntry& e) {
                // Adds up the length of the animations that play once. Loops are left out because
                // they have no end of their own.
                if (kind == g_Ani_Notice_Start && !e.loop) playedSeconds += e.duration;
                getRoleStateMachine()->processAnimationCallback({kind, e.animation, {}});
            };
        };
        skeleton->setStartListener(forward(g_Ani_Notice_Start));
        skeleton->setEndListener(forward(g_Ani_Notice_End));
        skeleton->setCompleteListener(forward(g_Ani_Notice_Complete));
        skeleton->setEventListener([this](const host::TrackEntry& e, const host::SkeletonEventData& ev) {
            getRoleStateMachine()->processAnimationCallback({g_Ani_Notice_Event, e.animation, ev.name});
        });
        if (!transformed) skeleton->setAnimation(0, g_Role_Action_AtkIdle, true);
        host::Vec2 start;
        auto* battle = RoleBattle::current();
        // In a drama battle only position 2 on the left and position 8 on the right stand in place
        // from the start, and the others wait at their entry points. In other battles the left
        // side starts at its entry points and the right side is already in place.
        bool drama = battle && battle->fightKind() == g_Dungeon_Type_Drama;
        if (transformed)
            start = {tool::visibleSize().width / 2, tool::visibleSize().height / 2};
        else if (fightData.bLeft)
            start = drama && curPos == 2 ? fightData.beginPos : fightData.enterPos;
        else
            start = !drama || curPos == 8 ? fightData.beginPos : fightData.enterPos;
        skeleton->setPosition(start);
        if (curRoleState >= g_State_Death) skeleton->setVisible(false);
        curRoleArmature = skeleton;
    }
    // Made once and kept when the fighter changes form. It stays hidden until createDeathIconAni,
    // and the frame is looked up first so that an unknown name makes no sprite.
    if (!deathAni) {
        std::string icon = textOf(r, DB_career_resouse::col::death_icon_path);
        if (!icon.empty() && host::SpriteFrameCache::getInstance().getSpriteFrameByName(icon)) {
            deathAni = host::Sprite::createWithSpriteFrameName(icon);
            deathAni->setPosition(fightData.beginPos);
            deathAni->setVisible(false);
        }
    }
    if (!curRoleArmature) return;
    bool grell = fightData.nCareerType == g_Career_Grell_Type;
    // The offsets are from the figure's root (its feet, the skeleton's anchor point); the bar, its
    // decorations and the floor sprite are centred on their places, as the bar widget is.
    host::Vec2 root = curRoleArmature->getAnchorPointInPoints();
    host::Vec2 at{root.x + float(numberOf(r, transformed ? DB_career_resouse::col::translifeOffsetX
                                                         : DB_career_resouse::col::lifeOffsetX)),
                  root.y + float(numberOf(r, transformed ? DB_career_resouse::col::translifeOffsetY
                                                         : DB_career_resouse::col::lifeOffsetY))};
    auto centred = [](const char* frameName, host::Vec2 p) {
        auto s = host::Sprite::createWithSpriteFrameName(frameName);
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(p);
        return s;
    };
    hpBar = host::ui::LoadingBar::create();
    hpBar->loadTexture("xuetiao_zhong.png", host::ui::TextureResType::PLIST);
    hpBar->setPosition(at);
    hpBar->setScaleX(-1);
    // The sides differ at a glance whatever the fighters' factions: the bar and the ring on the floor
    // take the side's colour.
    host::Color3B side = fightData.bLeft ? kOwnSideColour : kEnemySideColour;
    hpBar->setColor(side);
    // The z-orders 1 to 4 stack the back, the fill, the frame and the badge. The tags are how
    // updateHpBar finds the parts around the bar.
    curRoleArmature->addChild(hpBar, 2, kBarTag);
    auto back = centred("xuetiao_xia.png", at);
    curRoleArmature->addChild(back, 1, kBarBackTag);
    curRoleArmature->addChild(centred("xuetiao_shang.png", at), 3, kBarFrameTag);
    auto badge = centred(grell ? "bj_grell.png" : "bj_kaltor.png",
                         {at.x + back->getContentSize().width / 2 + (grell ? 10 : 12), at.y});
    badge->setScaleX(-1);
    curRoleArmature->addChild(badge, 4, kBadgeTag);
    auto floor = centred(transformed ? "zd_yz_big.png" : "zd_yz_small.png", root);
    floor->setColor(side);
    // Added without a tag, so updateHpBar, which hides by tag, leaves the floor sprite under a
    // fallen fighter.
    curRoleArmature->addChild(floor, kFloorZ);
    // Comes last, when all the parts exist, so that a fighter already fallen loses its bar at
    // once.
    updateHpBar();
}

// Setting the whole scale to 1 first undoes any size left from before, then the left side is
// mirrored so that both sides face each other. This also undoes the turn made for the way back.
// The pointer is borrowed and may be null.
host::SkeletonAnimation* Role::getCurRoleAniAction() {
    if (!curRoleArmature) return nullptr;
    curRoleArmature->setScale(1);
    curRoleArmature->setScaleX(fightData.bLeft ? -1.0f : 1.0f);
    return curRoleArmature.get();
}

bool Role::setActionType(std::string_view name, bool loop) {
    auto* sk = curRoleArmature.get();
    if (!sk) return false;
    bool started = false;
    if (name == g_Role_Action_SkillAtk) {
        auto row = DB_skillShowEffect::getDataById(fightData.skillID);
        if (!row) return false;
        // A skill can be a chain of animations, such as "a|b|c": the first replaces what is
        // playing, and the others queue behind it with a blend of 0.2 seconds. The chain returns
        // before the recoil and turning code below.
        auto chain = tool::split(row->attackAction, "|");
        if (chain.empty()) return false;
        started = sk->setAnimation(0, chain[0], loop);
        for (std::size_t i = 1; i < chain.size(); ++i) {
            sk->setMix(chain[i - 1], chain[i], 0.2f);
            // The call stands before && so that the rest of the chain is queued even after one
            // part failed; the result is true only if all of them started.
            started = sk->addAnimation(0, chain[i], false) && started;
        }
        return started;
    }
    started = sk->setAnimation(0, std::string(name), loop);
    float away = fightData.bLeft ? -50.0f : 50.0f;
    if (name == g_Role_Action_BeAtk) {
        // The knock-back runs from the fixed home place, 50 points away from the enemy and back,
        // and an earlier one is stopped first. Starting from the current position instead, quick
        // blows would push the fighter further off each time.
        host::Vec2 home = fightData.beginPos;
        sk->stopActionByTag(kRecoilTag);
        auto recoil = host::Sequence::create(host::MoveTo::create(0.125f, {home.x + away, home.y}),
                                             host::MoveTo::create(1.0f / 24, home));
        recoil->setTag(kRecoilTag);
        sk->runAction(recoil);
    }
    if (curSequenceType == g_Sequence_Attack_Back) {
        // On the way back the fighter shows its back to the enemy and turns round at home.
        if (name == g_Role_Action_Run) sk->setScaleX(fightData.bLeft ? 1.0f : -1.0f);
        if (name == g_Role_Action_AtkIdle) sk->setScaleX(fightData.bLeft ? -1.0f : 1.0f);
    }
    return started;
}

// Each call moves the skeleton one step and the frame time is not used, so move_speed is a
// distance per call. With a speed of 10 and a target 30 across and 40 up, 50 away, the first step
// is 6 across and 8 up, and the fifth call arrives. Without a skeleton the answer is true, so
// whoever waits for the run is not held up.
bool Role::checkMoveIsEnd(float) {
    auto* sk = curRoleArmature.get();
    if (!sk) return true;
    host::Vec2 dest = curSequenceType == g_Sequence_Attack_Back ? fightData.beginPos : fightData.targetPos;
    double step = numberOf(resouseData, DB_career_resouse::col::move_speed);
    host::Vec2 p = sk->getPosition();
    double dx = double(dest.x) - p.x, dy = double(dest.y) - p.y;
    // A run without a usable speed arrives at once rather than never.
    if (!(step > 0) || std::hypot(dx, dy) <= step) {
        // The last stretch is set exactly, because a full step could pass the target and swing
        // back and forth around it.
        sk->setPosition(dest);
        return true;
    }
    double angle = std::atan2(dy, dx);
    sk->setPosition(float(p.x + step * std::cos(angle)), float(p.y + step * std::sin(angle)));
    return false;
}

void Role::hpHurtEffect(const hpInfo& hit) {
    auto* sk = curRoleArmature.get();
    if (!sk) return;
    auto label = tool::getEffectTween(double(hit.nHp < 0 ? -hit.nHp : hit.nHp), hit.type);
    if (!label) return;
    bool left = fightData.bLeft;
    // The left side's skeleton is mirrored and its children with it, so the number is mirrored
    // once more to stay readable.
    float f = left ? -1.0f : 1.0f;
    host::Size ls = label->getContentSize();
    host::SpritePtr badge;
    if (hit.type == g_Blood_Crit) {
        badge = host::Sprite::createWithSpriteFrameName("zdui_bj.png");
        host::Size bs = badge->getContentSize();
        // Badge and number are centred together. With a badge 40 wide and a number 60 wide, the
        // right side puts their centres at -30 and 20, so they fill -50 to 50 without a gap. The
        // left side uses 30 and -20, which the mirrored skeleton turns into the same picture.
        float w = bs.width + ls.width;
        if (left) {
            badge->setPosition(fromFeet({w / 2 - bs.width / 2, 160 - ls.height / 2 + 5}));
            label->setPosition(fromFeet({-(w / 2 - ls.width / 2), 160}));
        } else {
            badge->setPosition(fromFeet({-w / 2 + bs.width / 2, 160 - ls.height / 2 + 5}));
            label->setPosition(fromFeet({w / 2 - ls.width / 2, 160}));
        }
    } else {
        label->setPosition(fromFeet({0, 160}));
    }
    auto rise = [f](host::Node& n) {
        using namespace host;
        n.setOpacity(64);
        // The steps take two thirds of a second in all and lift the number by 132 points (55 + 9 +
        // 68). RemoveSelf ends the sequence, so nothing else has to keep track of these nodes.
        n.runAction(Sequence::create(
            Spawn::create(EaseIn::create(MoveBy::create(0.125f, {0, 55}), 100), FadeTo::create(0.125f, 255),
                          ScaleTo::create(0.125f, 1.73f * f, 1.73f)),
            Spawn::create(EaseIn::create(MoveBy::create(1.0f / 12, {0, 9}), 100), ScaleTo::create(1.0f / 12, f, 1)),
            Spawn::create(EaseIn::create(MoveBy::create(0.375f, {0, 68}), 100), FadeTo::create(0.375f, 179)),
            FadeTo::create(1.0f / 12, 0), RemoveSelf::create()));
    };
    sk->addChild(label, kNumberZ);
    rise(*label);
    if (badge) {
        sk->addChild(badge, kNumberZ);
        rise(*badge);
    }
}

void Role::createDeathIconAni() {
    if (!resouseData || !deathAni || !curRoleArmature) return;
    // The tagged child shows that the icon is already running, so a repeated call changes nothing.
    if (deathAni->getChildByTag(kDeathAniTag)) return;
    // The figure is hidden before the animation is looked up, so a fallen fighter disappears even
    // when there is no icon animation for it.
    curRoleArmature->setVisible(false);
    auto ani = animgr::getAnimationById(int(numberOf(resouseData, DB_career_resouse::col::death_icon_ani_id)), false);
    // getCurAni goes with the lookup just above it, so no other request to the animation manager
    // may come between the two.
    auto frames = ani ? animgr::getCurAni() : nullptr;
    if (!ani || !frames) return;
    using namespace host;
    // Appears at once, plays through, disappears and waits 2.5 seconds, over and over, until
    // removeRoleRes takes the icon off.
    ani->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0, 255), Animate::create(frames),
                                                          FadeTo::create(0, 0), DelayTime::create(2.5f))));
    ani->setPosition(fightData.nCareerType == g_Career_Grell_Type ? 35.0f : 30.0f, 45.0f);
    deathAni->addChild(ani, kDeathAniTag, kDeathAniTag);
    deathAni->setVisible(true);
}
