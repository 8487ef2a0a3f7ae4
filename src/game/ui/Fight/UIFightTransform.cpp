// The staging of a transformation on the battlefield: the absorption of the fallen enemy, the camera
// in on the transformer, the burst with the change of skeleton, the hand-off at the end of the shake
// and the camera out. Each step ends by raising the event (or sending the fighter message) that
// starts the next one; the battle controls' cut-in and the fighter's struggle come in between.
#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/data/tableColumns.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/resourceManager.h"
#include "game/state/messageDispatcher.h"
#include "game/ui/Fight/UIFightLayer.h"
#include "host/actions/Actions.h"

namespace {

constexpr int kAbsorptionAni = 1016, kFlashAni = 1014, kBurstAni = 1001;
constexpr const char* kBall1 = "Ani/Game/FightMenu/guangqiu01.png";
constexpr const char* kBall2 = "Ani/Game/FightMenu/guangqiu02.png";
constexpr const char* kLightBand = "Ani/Game/FightMenu/final.png";
constexpr const char* kBackdrop = "Image/Fight/FightMenuUI/bssdu_bj.jpg";
constexpr const char* kStreakFrame = "zdks_lsdt_lt.png";
constexpr const char* kTransformSound = "buff_ability.mp3";
constexpr int kBall1Z = 67, kAbsorptionZ = 68, kBall2Z = 69;
constexpr std::uint8_t kAbsorbDark = 230, kCameraDark = 255, kAfterDark = 220;
constexpr float kDarkScale = 1.5f;
constexpr float kFrame = 1.0f / 24;
constexpr float kStreakSpeed = 4800;
constexpr const char* kStreakKey = "transformStreaks";
constexpr int kCameraMoveTag = 0x5202;

// Camera steps: two frames for a fighter of the front row, three for the back row.
int cameraFrames(int pos) { return rowOf(pos) == 0 ? 2 : 3; }

host::Vec2 centre() { return {tool::visibleSize().width / 2, tool::visibleSize().height / 2}; }

// A frame animation played once on its sprite, then done. An animation that cannot be made shows
// nothing and is done on the next frame, so the staging never waits for it.
host::SpritePtr playOnce(int aniId, std::function<void()> done) {
    auto sprite = animgr::getAnimationById(aniId, false);
    auto frames = sprite ? animgr::getCurAni() : nullptr;
    if (!sprite || !frames) {
        Log::warn("transformation: an effect animation is missing, its step goes on without it", aniId);
        sprite = host::Sprite::create();
        sprite->runAction(host::Sequence::create(host::DelayTime::create(0), host::CallFunc::create(std::move(done))));
        return sprite;
    }
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->runAction(host::Sequence::create(host::Animate::create(frames), host::CallFunc::create(std::move(done))));
    return sprite;
}

// An image of the staging; an empty sprite when the image is missing, so the step still runs.
host::SpritePtr imageOrNothing(const char* path) {
    if (auto sprite = rmgr::createSprite(path)) return sprite;
    Log::warn("transformation: an image is missing, its step goes on without it", path);
    return host::Sprite::create();
}

}  // namespace

// 1. The fallen enemy's light flows into the transformer.
void UIFight::showBlackScreenFunc(int rolePos, const std::vector<int>& beEatPos) {
    auto* black = blackScreen();
    if (black) black->setOpacity(kAbsorbDark);
    int eatenPos = beEatPos.empty() ? 0 : beEatPos.front();
    auto transformer = fightMgr::GetFightRoleByRolePos(rolePos);
    auto eaten = fightMgr::GetFightRoleByRolePos(eatenPos);
    if (!transformer || !eaten) {
        Log::info("showBlackScreenFunc ...can not find role", rolePos, eatenPos);
        // Without a fallen enemy to absorb (the opening battle's scripted transformations have none)
        // the transformer still transforms: the field clears and the cut-in follows as after an
        // absorption. No body holds the record open meanwhile, so the transformer's action stays
        // under way until it is back in its place. It stands above the black screen for its
        // close-up as after an absorption.
        if (!transformer) return;
        auto own = sideTable(transformer->getIsLeft()).find(rolePos);
        if (own != sideTable(transformer->getIsLeft()).end()) own->second->setLocalZOrder(kRaisedZorder);
        lightArrived(transformer, {}, false);
        return;
    }
    bool left = transformer->getIsLeft();
    auto own = sideTable(left).find(rolePos);
    auto other = sideTable(!left).find(eatenPos);
    if (own != sideTable(left).end() && other != sideTable(!left).end()) {
        own->second->setLocalZOrder(kRaisedZorder);
        other->second->setLocalZOrder(kRaisedZorder);
    }
    std::weak_ptr<char> alive = alive_;
    auto ball1 = imageOrNothing(kBall1);
    auto ball2 = imageOrNothing(kBall2);
    auto absorbed = std::make_shared<std::function<void()>>();
    auto absorption = playOnce(kAbsorptionAni, [absorbed] {
        if (*absorbed) (*absorbed)();
    });
    ball1->setAnchorPoint({0.5f, 0.5f});
    ball2->setAnchorPoint({0.5f, 0.5f});
    ball1->setVisible(false);
    ball2->setVisible(false);
    roleLayer_->addChild(ball1, kBall1Z);
    roleLayer_->addChild(absorption, kAbsorptionZ);
    roleLayer_->addChild(ball2, kBall2Z);
    host::Vec2 from = eaten->fightData.beginPos, to = transformer->fightData.beginPos;
    absorption->setPosition(from);
    ball1->setPosition(from);
    ball2->setPosition(to.x, to.y + ball2->getContentSize().height / 4);
    std::weak_ptr<Role> who = transformer, body = eaten;
    std::weak_ptr<host::Node> wAbs = absorption, wBall1 = ball1, wBall2 = ball2;
    *absorbed = [this, alive, who, body, wAbs, wBall1, wBall2] {
        if (alive.expired()) return;
        if (auto a = wAbs.lock()) a->removeFromParent();
        auto b1 = wBall1.lock();
        auto t = who.lock();
        if (!b1 || !t) return;
        b1->setVisible(true);
        host::Vec2 dest{t->fightData.beginPos.x, t->fightData.beginPos.y + b1->getContentSize().height / 4};
        b1->runAction(host::Sequence::create(host::MoveTo::create(0.3f, dest),
                                             host::CallFunc::create([this, alive, who, body, wBall1, wBall2] {
                                                 if (alive.expired()) return;
                                                 if (auto b2 = wBall2.lock()) b2->setVisible(true);
                                                 if (auto b = wBall1.lock()) b->removeFromParent();
                                                 if (auto e = body.lock()) {
                                                     if (e->curRoleArmature) e->curRoleArmature->setVisible(false);
                                                     if (e->deathAni) e->deathAni->setVisible(false);
                                                 }
                                                 if (auto t = who.lock()) lightArrived(t, wBall2, true);
                                             })));
    };
}

// The light has reached the transformer: the field clears and, 1/30 s later, the controls play the
// cut-in; the transformer's action is over when a claimed body keeps the record under way.
void UIFight::lightArrived(const RolePtr& transformer, std::weak_ptr<host::Node> ball, bool bodyClaimed) {
    if (auto* dark = blackScreen()) dark->setOpacity(0);
    std::weak_ptr<char> alive = alive_;
    std::weak_ptr<Role> who = transformer;
    int rolePos = transformer->getCurPos();
    runAction(host::Sequence::create(host::DelayTime::create(1.0f / 30),
                                     host::CallFunc::create([alive, who, ball = std::move(ball), rolePos, bodyClaimed] {
                                         if (alive.expired()) return;
                                         if (auto r = who.lock(); r && bodyClaimed) r->setCurFightActionEnd(true);
                                         eventmgr::dispatchEvent(g_Event_PlayTransform_Ani, 0, rolePos);
                                         if (auto b2 = ball.lock()) b2->removeFromParent();
                                     })));
}

// 2. Camera in (in): the field goes dark, a flash and a widening band of light, the transformer is
// brought to the centre and struggles. 5. Camera out (!in): it goes back to its place.
void UIFight::roomInCamera(bool in, int pos) {
    std::weak_ptr<char> alive = alive_;
    if (!in) {
        auto r = fightMgr::GetFightRoleByRolePos(cameraTarget_);
        auto backdrop = roleLayer_->getChildByTag(kBackdropTag);
        if (!backdrop || !r) return;
        float t = float(cameraFrames(cameraTarget_)) * kFrame;
        cameraOutEnds_ = 0;
        std::weak_ptr<Role> who = r;
        auto ended = [this, alive, who] {
            if (alive.expired() || ++cameraOutEnds_ != 2) return;
            eventmgr::dispatchEvent(g_Event_Reset_After_Transform_UI, 0);
            if (auto role = who.lock()) msgDispatcher::sendMsg(role->getID(), 0, g_E_ENTITY_MSG_TRANSFORM_BACK);
            stopStreaks();
            for (int tag : kStreakTags) roleLayer_->removeChildByTag(tag);
        };
        backdrop->runAction(
            host::Sequence::create(host::FadeTo::create(t, 0), host::CallFunc::create([ended](host::Node* n) {
                                       n->removeFromParent();
                                       ended();
                                   })));
        if (auto* sk = r->curRoleArmature.get())
            sk->runAction(
                host::Sequence::create(host::MoveTo::create(t, r->fightData.beginPos), host::CallFunc::create(ended)));
        else
            ended();
        return;
    }
    cameraTarget_ = pos;
    auto r = fightMgr::GetFightRoleByRolePos(pos);
    if (!r) return;
    if (auto* black = blackScreen()) {
        black->setOpacity(kCameraDark);
        black->setScale(kDarkScale);
    }
    std::weak_ptr<Role> who = r;
    auto flash = playOnce(kFlashAni, [this, alive, who, pos] {
        if (alive.expired()) return;
        auto role = who.lock();
        auto band = imageOrNothing(kLightBand);
        auto backdrop = imageOrNothing(kBackdrop);
        if (!role) return;
        band->setAnchorPoint({0.5f, 0.5f});
        backdrop->setAnchorPoint({0.5f, 0.5f});
        host::Vec2 at = role->fightData.beginPos;
        band->setScale(8.65f, 0.86f);
        band->setPosition(at.x, at.y + 50);
        roleLayer_->addChild(band, kLightBandTag, kLightBandTag);
        float w = backdrop->getContentSize().width;
        backdrop->setScaleX(w > 0 ? tool::visibleSize().width / w + 0.5f : 1);
        backdrop->setOpacity(0);
        backdrop->setPosition(centre());
        roleLayer_->addChild(backdrop, kBackdropTag, kBackdropTag);
        float f = float(cameraFrames(pos));
        cameraInEnds_ = 0;
        auto ended = [this, alive](int which) {
            if (!alive.expired()) cameraInMoved(which);
        };
        band->runAction(host::Sequence::create(host::ScaleTo::create(f * kFrame, 23, 0.86f),
                                               host::CallFunc::create([ended] { ended(0); })));
        backdrop->runAction(host::Sequence::create(host::FadeTo::create((f + 1) * kFrame, 255),
                                                   host::CallFunc::create([ended] { ended(1); })));
        if (auto* sk = role->curRoleArmature.get()) {
            auto move = host::Sequence::create(host::MoveTo::create(f * kFrame, {centre().x, at.y}),
                                               host::CallFunc::create([ended] { ended(2); }));
            move->setTag(kCameraMoveTag);
            sk->runAction(move);
        }
    });
    flash->setScale(2.67f);
    flash->setPosition(r->fightData.beginPos.x, r->fightData.beginPos.y + 50);
    roleLayer_->addChild(flash, kFlashTag, kFlashTag);
}

// One of the camera-in moves has ended (0 the band, 1 the backdrop, 2 the fighter).
void UIFight::cameraInMoved(int which) {
    if (which == 0) roleLayer_->removeChildByTag(kLightBandTag);
    roleLayer_->removeChildByTag(kFlashTag);
    if (++cameraInEnds_ != 1) return;
    auto r = fightMgr::GetFightRoleByRolePos(cameraTarget_);
    if (!r) return;
    // The fighter stands at the centre from here on; its own move, if still under way, ends now.
    if (r->curRoleArmature) {
        r->curRoleArmature->stopActionByTag(kCameraMoveTag);
        r->curRoleArmature->setPosition(centre());
    }
    startStreaks();
    msgDispatcher::sendMsg(r->getID(), 0, g_E_ENTITY_MSG_STRUGGLE);
}

void UIFight::startStreaks() {
    if (streaksRunning_) return;
    host::Vec2 c = centre();
    const host::Vec2 starts[3] = {{c.x - 300, c.y + 40}, {c.x - 500, c.y}, {c.x - 100, c.y - 40}};
    for (int i = 0; i < 3; ++i) {
        auto streak = host::Sprite::createWithSpriteFrameName(kStreakFrame);
        streak->setAnchorPoint({0.5f, 0.5f});
        streak->setPosition(starts[i]);
        roleLayer_->addChild(streak, kStreakTags[i], kStreakTags[i]);
    }
    streaksRunning_ = true;
    schedule([this](float dt) { moveStreaks(dt); }, 0, kStreakKey);
}

void UIFight::stopStreaks() {
    if (!streaksRunning_) return;
    streaksRunning_ = false;
    unschedule(kStreakKey);
}

void UIFight::moveStreaks(float dt) {
    host::Vec2 c = centre();
    const float w = tool::visibleSize().width;
    struct Lane {
        float limit;
        host::Vec2 restart;
    } const lanes[3] = {
        {w, {c.x - 300, c.y - 100}}, {w - 200, {c.x - 500, c.y - 60}}, {w + 200, {c.x - 100, c.y - 20}}};
    for (int i = 0; i < 3; ++i) {
        auto streak = roleLayer_->getChildByTag(kStreakTags[i]);
        if (!streak) continue;
        streak->setPositionX(streak->getPositionX() + kStreakSpeed * dt);
        if (streak->getPositionX() > lanes[i].limit) streak->setPosition(lanes[i].restart);
    }
}

// 3. The burst: the transformer's skeleton gives way to its transformed form.
void UIFight::playAni(int pos) {
    auto r = fightMgr::GetFightRoleByRolePos(pos);
    if (!r) return;
    std::weak_ptr<char> alive = alive_;
    auto burst = playOnce(kBurstAni, [this, alive] {
        if (alive.expired()) return;
        burstEnded_ = true;
        burstStep();
    });
    burst->setScale(2);
    host::Vec2 at = r->curRoleArmature ? r->curRoleArmature->getPosition() : centre();
    burst->setPosition(at.x, at.y + 150);
    roleLayer_->addChild(burst, kBurstTag, kBurstTag);
    runAction(host::Sequence::create(host::DelayTime::create(0.2f), host::CallFunc::create([this, alive, pos] {
                                         if (!alive.expired()) swapSkeleton(pos);
                                     })));
    if (r->resouseData) amgr::playEffect((*r->resouseData)[DB_career_resouse::col::after_change].toText());
    amgr::playEffect(kTransformSound);
}

void UIFight::swapSkeleton(int pos) {
    if (auto role = fightMgr::GetFightRoleByRolePos(pos)) {
        transformingId_ = role->getID();
        auto& table = sideTable(role->getIsLeft());
        if (table.count(pos)) {
            int tag = roleZorder(pos);
            // The old form's notices must not reach the fighter once it is gone.
            if (auto& old = role->curRoleArmature) {
                old->setStartListener({});
                old->setEndListener({});
                old->setCompleteListener({});
                old->setEventListener({});
            }
            while (roleLayer_->getChildByTag(tag)) roleLayer_->removeChildByTag(tag);
            role->loadRoleRes(true);
            if (role->getCurRoleAniAction()) {
                table[pos] = role->curRoleArmature;
                roleLayer_->addChild(role->curRoleArmature, tag, tag);
                role->curRoleArmature->setLocalZOrder(kRaisedZorder);
            } else {
                table.erase(pos);
            }
        }
    }
    swapDone_ = true;
    burstStep();
}

void UIFight::burstStep() {
    if (!burstEnded_ || !swapDone_) return;
    burstEnded_ = swapDone_ = false;
    roleLayer_->removeChildByTag(kBurstTag);
    isTransforming = true;
    eventmgr::dispatchEvent(g_Event_FightSceneShake, 0, g_Shake_Horizontal);
}

// 4. At the end of the shake: the controls show the transformed portrait and the camera goes out.
void UIFight::handOff() {
    isTransforming = false;
    eventmgr::dispatchEvent(g_Event_Add_Transform_Avater_UI, 0, transformingId_);
    eventmgr::dispatchEvent(g_Event_RoomIn_Camera, 0, false);
}

// 6. The field stays darkened until the transformed fighter's first attack has ended.
void UIFight::resetAfterTranformUI() {
    if (auto* black = blackScreen()) {
        black->setOpacity(kAfterDark);
        black->setScale(kDarkScale);
    }
}
