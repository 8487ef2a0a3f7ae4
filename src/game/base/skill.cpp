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
    host::Node* own = skeletonOf(attacker);
    const Vec2 pos{float(e.posX), float(e.posY)};
    const float sx = float(e.scaleX), sy = float(e.scaleY);
    const int tag = int(e.effectTag);
    const int expected = e.effectHost == 1 ? 1 : int(attacker.fightData.enemyIdList.size());
    ProgressPtr p = progress;
    WeakProgress weak = p;
    auto countEnd = withProgress(weak, [](Progress& pr) { pr.countAndCheck(); });
    // An effect that cannot be shown counts what it was expected to count, at once.
    auto missing = [&](int n, const char* what) {
        Log::warn("skill effect not shown, counted as ended", aniId, what);
        p->countAndCheck(n);
    };

    switch (aniId) {
        case kBehind: {
            // Counts the entry's expected completions when its one node ends.
            if (!addEffectNode(own, aniId, {0, 30}, 1, 1, -1, -1,
                               withProgress(weak, [expected](Progress& pr) { pr.countAndCheck(expected); })))
                missing(expected, "attacker node");
            return;
        }
        case kSlash:
        case kSlashDown: {
            const bool down = aniId == kSlashDown;
            auto attackerDone = e.effectHost == 1 ? countEnd : std::function<void()>([] {});
            bool built = addEffectNode(own, aniId, down ? Vec2{-380, 30} : Vec2{-380, 140}, 1, down ? -1.0f : 1.0f, 1,
                                       1, attackerDone);
            playSound(attackerSkillSound(attacker));
            if (!built) {
                missing(expected, "attacker node");
                return;
            }
            shake(g_Shake_Horizontal);
            int shown = 0;
            for (auto& t : targetsOf(attacker)) {
                auto targetDone = e.effectHost == 1 ? std::function<void()>([] {}) : countEnd;
                if (addEffectNode(skeletonOf(*t), down ? kSlashDownHit : kSlashHit,
                                  down ? Vec2{-50, 70} : Vec2{-50, 90}, -1, down ? -1.0f : 1.0f, 2, 2, targetDone))
                    ++shown;
            }
            if (e.effectHost != 1 && shown < expected) missing(expected - shown, "target node");
            return;
        }
        case kSpike: {
            // Both nodes or neither; the effects are over once both have ended.
            auto ended = std::make_shared<int>(0);
            auto both = withProgress(weak, [ended](Progress& pr) {
                if (++*ended == 2) pr.effectEnd = true;
            });
            Effect first = build(kSpike), second = build(kSpikeFar);
            if (own && first && second) {
                attach(own, first, {-360, 100}, -1, 1, 1, 1, both);
                attach(own, second, {-800, 100}, -1, 1, 2, 2, both);
                shake(g_Shake_Circle);
            } else {
                missing(expected, "spike nodes");
            }
            playSound(attackerSkillSound(attacker));
            return;
        }
        case kStamp: {
            playSound(e.attackSound);
            shake(g_Shake_Vertical);
            p->count();
            if (!addEffectNode(own, aniId, {0, 0}, sx, sy, tag, tag,
                               withProgress(weak, [](Progress& pr) { pr.check(); })))
                missing(0, "attacker node");
            return;
        }
        case kLunge: {
            playSound(e.attackSound);
            p->count();
            std::weak_ptr<host::Node> skeleton = attacker.curRoleArmature;
            const float dx = (attacker.fightData.bLeft ? -1.0f : 1.0f) * -kLungeDistance;
            auto lunge = [weak, skeleton, dx] {
                auto s = skeleton.lock();
                if (!s) {
                    if (auto pr = weak.lock()) pr->check();
                    return;
                }
                s->runAction(host::Sequence::create(
                    host::MoveBy::create(kLungeTime, {dx, 0}),
                    host::CallFunc::create(withProgress(weak, [](Progress& pr) { pr.check(); }))));
            };
            if (!addEffectNode(own, aniId, pos, sx, sy, tag, tag, lunge)) missing(0, "attacker node");
            return;
        }
        case kBurst:
        case kBurstToo: {
            playSound(e.attackSound);
            p->count();
            // The repeating call runs on the scene the attacker stands in, so it outlives the attacker's
            // own nodes.
            host::Node* callHost = own ? own->getRoot() : nullptr;
            if (!callHost || !own) {
                missing(0, "burst");
                return;
            }
            const std::string key = std::to_string(kBurstTagBase + std::atoi(e.index.str().c_str()));
            std::weak_ptr<host::Node> skeleton = attacker.curRoleArmature;
            std::weak_ptr<host::Node> caller = callHost->shared_from_this();
            auto calls = std::make_shared<int>(0);
            auto built = std::make_shared<int>(0);
            auto nodeEnd = withProgress(weak, [calls](Progress& pr) {
                if (*calls >= kBurstNodes && pr.effectCmpIndex >= pr.effectCount) pr.effectEnd = true;
            });
            p->burstHost = caller;
            p->bursts.push_back(key);
            callHost->schedule(
                [=](float) {
                    int n = ++*calls;
                    auto s = skeleton.lock();
                    if (s && n <= kBurstNodes) {
                        int k = 3 - n % 3;
                        if (addEffectNode(s.get(), aniId, {pos.x - 10.0f * k, pos.y - 90.0f * k}, sx, sy, tag, tag,
                                          nodeEnd))
                            ++*built;
                    }
                    if (n < kBurstNodes && s) return;
                    // The burst's own repeating call ends with its fourth node.
                    if (auto c = caller.lock()) c->unschedule(key);
                    if (*built == 0)
                        if (auto pr = weak.lock()) pr->check();
                },
                kBurstInterval, key);
            return;
        }
        case kRepeat: playRepeat({weak, attacker.curRoleArmature, aniId, pos, sx, sy, tag, e.attackSound}); return;
        case kDouble:
            if (i == progress->listSize) {
                playSound(e.attackSound);
                const int needed = progress->listSize + 1;
                auto nodeEnd = withProgress(weak, [needed](Progress& pr) {
                    if (pr.effectCmpIndex >= needed) pr.effectEnd = true;
                });
                for (Vec2 at : {pos, Vec2{pos.x - 100, pos.y - 150}}) {
                    if (addEffectNode(own, aniId, at, sx, sy, tag, tag, nodeEnd))
                        p->count();
                    else
                        missing(1, "attacker node");
                }
                return;
            }
            break;  // any other place in the list: the default rule for the attacker
        case kReach: {
            playSound(e.attackSound);
            auto targets = targetsOf(attacker);
            Vec2 at = pos;
            if (!targets.empty()) {
                int first = targets.front()->getCurPos();
                if (rowOf(first) == 1 && isLeftPos(first) != attacker.getIsLeft()) at.x -= kReachShift;
            }
            if (!addEffectNode(own, aniId, at, sx, sy, tag, tag, countEnd)) missing(1, "attacker node");
            return;
        }
        default: break;
    }

    if (e.effectHost == 1 || aniId == kDouble) {
        playSound(e.attackSound);
        if (!addEffectNode(own, aniId, pos, sx, sy, tag, tag, countEnd)) missing(1, "attacker node");
        return;
    }
    playSound(e.attackSound);
    int shown = 0;
    for (auto& t : targetsOf(attacker))
        if (addEffectNode(skeletonOf(*t), aniId, pos, sx, sy, 2, 2, countEnd)) ++shown;
    if (shown < expected) missing(expected - shown, "target node");
}
