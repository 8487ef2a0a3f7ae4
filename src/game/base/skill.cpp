#include "game/base/skill.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/base/role.h"
#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "host/Node.h"
#include "host/actions/Actions.h"

namespace {

// Effect ids with rules of their own.
constexpr int kBehind = 1002, kSlash = 1003, kSlashDown = 1005, kSpike = 1007, kSpikeFar = 1008;
constexpr int kSlashHit = 1004, kSlashDownHit = 1006;
constexpr int kStamp = 1017, kLunge = 1018, kBurst = 1025, kBurstToo = 1120, kDouble = 1030;
constexpr int kReach = 1094, kRepeat = 1162;

constexpr float kBurstInterval = 1.0f / 30;
constexpr int kBurstNodes = 4;
constexpr int kBurstTagBase = 10000;
constexpr float kReachShift = 165;
constexpr float kLungeDistance = 100, kLungeTime = 0.6f;

using host::Vec2;

}  // namespace

// What outlives the skill object: the effect nodes' callbacks reach it weakly.
struct skill::Progress {
    bool effectEnd = false;
    int effectCmpIndex = 0;
    int effectCount = 0;
    int listSize = 0;
    std::vector<std::string> bursts;  // keys of the repeating calls under way on the scene
    std::weak_ptr<host::Node> burstHost;

    void count(int n = 1) { effectCmpIndex += n; }
    // The end check: a count that has reached the expected one ends the effects.
    void check() {
        if (effectCmpIndex >= effectCount) effectEnd = true;
    }
    void countAndCheck(int n = 1) {
        count(n);
        check();
    }
};

namespace {

using ProgressPtr = std::shared_ptr<skill::Progress>;
using WeakProgress = std::weak_ptr<skill::Progress>;

// Calls fn with the progress while the skill's effects are still tracked.
std::function<void()> withProgress(const WeakProgress& weak, std::function<void(skill::Progress&)> fn) {
    return [weak, fn = std::move(fn)] {
        if (auto p = weak.lock()) fn(*p);
    };
}

bool isSound(const std::string& name) { return !name.empty() && name != "0"; }

void playSound(const std::string& name) {
    if (isSound(name)) amgr::playEffect(name);
}

void shake(int kind) { eventmgr::dispatchEvent(g_Event_FightSceneShake, 0, kind); }

// A built effect: the sprite and its frame animation, not yet on any skeleton.
struct Effect {
    host::SpritePtr node;
    host::AnimationPtr animation;
    explicit operator bool() const { return node && animation; }
};

Effect build(int aniId) {
    Effect e;
    e.node = animgr::getAnimationById(aniId, false);
    e.animation = e.node ? animgr::getCurAni() : nullptr;
    return e;
}

// Puts a built effect on its host: the frame animation once, then onEnd, then it removes itself.
// False when there is no host or the effect could not be built (nothing is added then).
bool attach(host::Node* hostNode, const Effect& e, Vec2 pos, float sx, float sy, int z, int tag,
            std::function<void()> onEnd) {
    if (!hostNode || !e) return false;
    // On a fighter the place is from its feet, the skeleton's anchor point.
    if (dynamic_cast<host::SkeletonAnimation*>(hostNode)) pos = hostNode->getAnchorPointInPoints() + pos;
    e.node->setPosition(pos);
    e.node->setScale(sx, sy);
    hostNode->addChild(e.node, z, tag);
    e.node->runAction(host::Sequence::create(host::Animate::create(e.animation),
                                             host::CallFunc::create(std::move(onEnd)), host::RemoveSelf::create()));
    return true;
}

bool addEffectNode(host::Node* hostNode, int aniId, Vec2 pos, float sx, float sy, int z, int tag,
                   std::function<void()> onEnd) {
    return hostNode && attach(hostNode, build(aniId), pos, sx, sy, z, tag, std::move(onEnd));
}

// The fighters of the attack still found, in target order.
std::vector<RolePtr> targetsOf(const Role& role) {
    std::vector<RolePtr> out;
    for (int id : role.fightData.enemyIdList)
        if (auto r = fightMgr::GetFightRoleByRoleId(id)) out.push_back(std::move(r));
    return out;
}

// One play of the repeating effect: at each end it counts and plays again until the count has passed
// the expected one by two.
struct RepeatPlay {
    WeakProgress weak;
    std::weak_ptr<host::Node> skeleton;
    int aniId;
    Vec2 pos;
    float sx, sy;
    int tag;
    std::string sound;
};

void playRepeat(const RepeatPlay& r) {
    playSound(r.sound);
    auto s = r.skeleton.lock();
    auto onEnd = [r] {
        auto pr = r.weak.lock();
        if (!pr) return;
        pr->count();
        if (pr->effectCmpIndex >= pr->effectCount + 2)
            pr->effectEnd = true;
        else
            playRepeat(r);
    };
    if (!addEffectNode(s.get(), r.aniId, r.pos, r.sx, r.sy, r.tag, r.tag, onEnd)) {
        Log::warn("skill effect not shown, counted as ended", r.aniId);
        if (auto pr = r.weak.lock()) {
            pr->effectCmpIndex = std::max(pr->effectCmpIndex, pr->effectCount + 2);
            pr->effectEnd = true;
        }
    }
}

host::Node* skeletonOf(Role& r) { return r.getCurRoleAniAction(); }

std::string attackerSkillSound(const Role& role) {
    return role.resouseData ? (*role.resouseData)[DB_career_resouse::col::sound_skill1].toText() : std::string();
}

// What every effect rule is handed: the entry being played and the attack it belongs to.
struct EffectContext {
    const tables::ShowEffect& e;
    int index;  // the entry's place in the effect list, from 1
    int aniId;
    Role& attacker;
    host::Node* own;  // the attacker's skeleton
    Vec2 pos;
    float sx, sy;
    int tag;
    int expected;  // completions the entry counts: 1 on the attacker, one per target otherwise
    ProgressPtr p;
    WeakProgress weak;
    std::function<void()> countEnd;  // counts one completion and checks for the end

    // An effect that cannot be shown counts what it was expected to count, at once.
    void missing(int n, const char* what) const {
        Log::warn("skill effect not shown, counted as ended", aniId, what);
        p->countAndCheck(n);
    }
};

// Behind the attacker: its one node counts the entry's expected completions when it ends.
void playBehind(const EffectContext& c) {
    const int expected = c.expected;
    if (!addEffectNode(c.own, c.aniId, {0, 30}, 1, 1, -1, -1,
                       withProgress(c.weak, [expected](skill::Progress& pr) { pr.countAndCheck(expected); })))
        c.missing(expected, "attacker node");
}

// A slash across the field (upwards or downwards) with a hit on every target and a horizontal shake.
void playSlash(const EffectContext& c) {
    const bool down = c.aniId == kSlashDown;
    const bool onAttacker = c.e.effectHost == 1;
    auto attackerDone = onAttacker ? c.countEnd : std::function<void()>([] {});
    bool built = addEffectNode(c.own, c.aniId, down ? Vec2{-380, 30} : Vec2{-380, 140}, 1, down ? -1.0f : 1.0f, 1, 1,
                               attackerDone);
    playSound(attackerSkillSound(c.attacker));
    if (!built) {
        c.missing(c.expected, "attacker node");
        return;
    }
    shake(g_Shake_Horizontal);
    int shown = 0;
    for (auto& t : targetsOf(c.attacker)) {
        auto targetDone = onAttacker ? std::function<void()>([] {}) : c.countEnd;
        if (addEffectNode(skeletonOf(*t), down ? kSlashDownHit : kSlashHit, down ? Vec2{-50, 70} : Vec2{-50, 90}, -1,
                          down ? -1.0f : 1.0f, 2, 2, targetDone))
            ++shown;
    }
    if (!onAttacker && shown < c.expected) c.missing(c.expected - shown, "target node");
}

// Two spikes, near and far: both nodes or neither; the effects are over once both have ended.
void playSpike(const EffectContext& c) {
    auto ended = std::make_shared<int>(0);
    auto both = withProgress(c.weak, [ended](skill::Progress& pr) {
        if (++*ended == 2) pr.effectEnd = true;
    });
    Effect first = build(kSpike), second = build(kSpikeFar);
    if (c.own && first && second) {
        attach(c.own, first, {-360, 100}, -1, 1, 1, 1, both);
        attach(c.own, second, {-800, 100}, -1, 1, 2, 2, both);
        shake(g_Shake_Circle);
    } else {
        c.missing(c.expected, "spike nodes");
    }
    playSound(attackerSkillSound(c.attacker));
}

// A stamp at the attacker's feet with a vertical shake: counted at once, checked when it ends.
void playStamp(const EffectContext& c) {
    playSound(c.e.attackSound);
    shake(g_Shake_Vertical);
    c.p->count();
    if (!addEffectNode(c.own, c.aniId, {0, 0}, c.sx, c.sy, c.tag, c.tag,
                       withProgress(c.weak, [](skill::Progress& pr) { pr.check(); })))
        c.missing(0, "attacker node");
}

// Counted at once; when the effect ends the attacker lunges forward, and the end is checked after.
void playLunge(const EffectContext& c) {
    playSound(c.e.attackSound);
    c.p->count();
    std::weak_ptr<host::Node> skeleton = c.attacker.curRoleArmature;
    const float dx = (c.attacker.fightData.bLeft ? -1.0f : 1.0f) * -kLungeDistance;
    auto lunge = [weak = c.weak, skeleton, dx] {
        auto s = skeleton.lock();
        if (!s) {
            if (auto pr = weak.lock()) pr->check();
            return;
        }
        s->runAction(host::Sequence::create(
            host::MoveBy::create(kLungeTime, {dx, 0}),
            host::CallFunc::create(withProgress(weak, [](skill::Progress& pr) { pr.check(); }))));
    };
    if (!addEffectNode(c.own, c.aniId, c.pos, c.sx, c.sy, c.tag, c.tag, lunge)) c.missing(0, "attacker node");
}

// A burst of four nodes on the attacker, one every thirtieth of a second, stepping back along a line.
void playBurst(const EffectContext& c) {
    playSound(c.e.attackSound);
    c.p->count();
    // The repeating call runs on the scene the attacker stands in, so it outlives the attacker's own
    // nodes.
    host::Node* callHost = c.own ? c.own->getRoot() : nullptr;
    if (!callHost || !c.own) {
        c.missing(0, "burst");
        return;
    }
    const std::string key = std::to_string(kBurstTagBase + std::atoi(c.e.index.str().c_str()));
    std::weak_ptr<host::Node> skeleton = c.attacker.curRoleArmature;
    std::weak_ptr<host::Node> caller = callHost->shared_from_this();
    auto calls = std::make_shared<int>(0);
    auto built = std::make_shared<int>(0);
    auto nodeEnd = withProgress(c.weak, [calls](skill::Progress& pr) {
        if (*calls >= kBurstNodes && pr.effectCmpIndex >= pr.effectCount) pr.effectEnd = true;
    });
    c.p->burstHost = caller;
    c.p->bursts.push_back(key);
    callHost->schedule(
        [=, weak = c.weak, aniId = c.aniId, pos = c.pos, sx = c.sx, sy = c.sy, tag = c.tag](float) {
            int n = ++*calls;
            auto s = skeleton.lock();
            if (s && n <= kBurstNodes) {
                int k = 3 - n % 3;
                if (addEffectNode(s.get(), aniId, {pos.x - 10.0f * k, pos.y - 90.0f * k}, sx, sy, tag, tag, nodeEnd))
                    ++*built;
            }
            if (n < kBurstNodes && s) return;
            // The burst's own repeating call ends with its fourth node.
            if (auto cl = caller.lock()) cl->unschedule(key);
            if (*built == 0)
                if (auto pr = weak.lock()) pr->check();
        },
        kBurstInterval, key);
}

void playRepeating(const EffectContext& c) {
    playRepeat({c.weak, c.attacker.curRoleArmature, c.aniId, c.pos, c.sx, c.sy, c.tag, c.e.attackSound});
}

// The effect on the attacker, or on every target still found.
void playDefault(const EffectContext& c) {
    playSound(c.e.attackSound);
    if (c.e.effectHost == 1 || c.aniId == kDouble) {
        if (!addEffectNode(c.own, c.aniId, c.pos, c.sx, c.sy, c.tag, c.tag, c.countEnd)) c.missing(1, "attacker node");
        return;
    }
    int shown = 0;
    for (auto& t : targetsOf(c.attacker))
        if (addEffectNode(skeletonOf(*t), c.aniId, c.pos, c.sx, c.sy, 2, 2, c.countEnd)) ++shown;
    if (shown < c.expected) c.missing(c.expected - shown, "target node");
}

// As the last entry of the list: two nodes on the attacker, the second offset, and the effects are over
// once the count has passed the list's length. Anywhere else: the default rule on the attacker.
void playDouble(const EffectContext& c) {
    if (c.index != c.p->listSize) {
        playDefault(c);
        return;
    }
    playSound(c.e.attackSound);
    const int needed = c.p->listSize + 1;
    auto nodeEnd = withProgress(c.weak, [needed](skill::Progress& pr) {
        if (pr.effectCmpIndex >= needed) pr.effectEnd = true;
    });
    for (Vec2 at : {c.pos, Vec2{c.pos.x - 100, c.pos.y - 150}}) {
        if (addEffectNode(c.own, c.aniId, at, c.sx, c.sy, c.tag, c.tag, nodeEnd))
            c.p->count();
        else
            c.missing(1, "attacker node");
    }
}

// On the attacker, shifted further when the first target stands in the front row of the other side.
void playReach(const EffectContext& c) {
    playSound(c.e.attackSound);
    auto targets = targetsOf(c.attacker);
    Vec2 at = c.pos;
    if (!targets.empty()) {
        int first = targets.front()->getCurPos();
        if (rowOf(first) == 1 && isLeftPos(first) != c.attacker.getIsLeft()) at.x -= kReachShift;
    }
    if (!addEffectNode(c.own, c.aniId, at, c.sx, c.sy, c.tag, c.tag, c.countEnd)) c.missing(1, "attacker node");
}

using EffectRule = void (*)(const EffectContext&);

EffectRule ruleFor(int aniId) {
    switch (aniId) {
        case kBehind: return playBehind;
        case kSlash:
        case kSlashDown: return playSlash;
        case kSpike: return playSpike;
        case kStamp: return playStamp;
        case kLunge: return playLunge;
        case kBurst:
        case kBurstToo: return playBurst;
        case kRepeat: return playRepeating;
        case kDouble: return playDouble;
        case kReach: return playReach;
        default: return playDefault;
    }
}

}  // namespace

skill::skill(std::shared_ptr<const tables::SkillShowRecord> row, Role& attacker)
    : skillData(std::move(row)), role(&attacker), progress(std::make_shared<Progress>()) {
    if (!skillData) return;
    progress->listSize = int(skillData->effectList.size());
    int targets = int(attacker.fightData.enemyIdList.size());
    for (const auto& e : skillData->effectList)
        if (e.aniId > 0) progress->effectCount += e.effectHost == 1 ? 1 : targets;
}

skill::~skill() = default;

bool skill::getEffectEnd() const { return progress->effectEnd; }
int skill::getEffectCount() const { return progress->effectCount; }
int skill::getEffectCmpIndex() const { return progress->effectCmpIndex; }

void skill::release() {
    // A burst stops with its skill, so its repeating call never outlives the attack.
    if (auto hostNode = progress->burstHost.lock())
        for (const auto& key : progress->bursts) hostNode->unschedule(key);
    progress->bursts.clear();
}

void skill::playAttackEffect(int i) {
    if (!skillData || !role || i < 1 || i > int(skillData->effectList.size())) return;
    const tables::ShowEffect& e = skillData->effectList[std::size_t(i - 1)];
    const int aniId = int(e.aniId);
    if (!DB_AnimationList::getDataById(aniId)) return;

    Role& attacker = *role;
    WeakProgress weak = progress;
    const EffectContext context{
        .e = e,
        .index = i,
        .aniId = aniId,
        .attacker = attacker,
        .own = skeletonOf(attacker),
        .pos = {float(e.posX), float(e.posY)},
        .sx = float(e.scaleX),
        .sy = float(e.scaleY),
        .tag = int(e.effectTag),
        .expected = e.effectHost == 1 ? 1 : int(attacker.fightData.enemyIdList.size()),
        .p = progress,
        .weak = weak,
        .countEnd = withProgress(weak, [](Progress& pr) { pr.countAndCheck(); }),
    };
    ruleFor(aniId)(context);
}
