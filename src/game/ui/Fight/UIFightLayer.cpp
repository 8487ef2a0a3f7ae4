/*
 * Builds the field from a background row and the fighters fightMgr holds, then works by events:
 * handlers set up in the constructor re-order skeletons, shake the scene and start group moves,
 * and a finished move dispatches the event or drama step that lets the battle go on. Between waves
 * the run off leads, by way of the controls' wave change, to goToNextFight and a new entrance. A
 * fighter's position (1..6 left, 7..12 right) gives its slot's z-order, which is also its node's
 * tag. Handlers and delayed callbacks test a weak reference to alive_ before they touch the layer.
 */
#include "game/ui/Fight/UIFightLayer.h"

#include <string>

#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightScreens.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/state/stateDefine.h"
#include "game/ui/kit/Screen.h"
#include "host/Armature.h"
#include "host/Director.h"
#include "host/ParticleSystem.h"
#include "host/actions/Actions.h"

namespace {

// These are the values of a layer entry's Type; addBackgroundPiece branches on them, so they must
// match the table's data.
constexpr int kPieceSprite = 0, kPieceParticle = 1, kPieceNothing = 2, kPieceBones = 3, kPieceSkeleton = 4;
constexpr int kSirenBackground = 120, kDramaBackground = 123;
// The clock starts at 22 of 35 seconds, so the first car passes 13 seconds after the field is
// built and later ones about 35 seconds apart.
constexpr float kSirenInterval = 35, kSirenStart = 22;
constexpr const char* kShakePiece = "shakeAni";
constexpr const char* kFlickerImages[3] = {"Image/Fight/FightBg/scene1/sence_01_01.jpg",
                                           "Image/Fight/FightBg/scene1/sence_01_02.jpg",
                                           "Image/Fight/FightBg/scene1/sence_01_03.jpg"};
constexpr float kEnterSeconds = 1.5f, kRunOffSeconds = 1, kDramaMoveSeconds = 1;
constexpr float kRunOffDistance = 300;
constexpr double kStartDelay = 0.5;
constexpr int kDramaArrivals = 4;
// The left slot whose fighter leaves through DramaRoleVaretExit; DramaLeftRoleEnter leaves it out,
// both when moving and when setting the others idle.
constexpr int kDramaVaretPos = 2;

host::Size screen() { return kit::visibleArea().size; }

}  // namespace

// One layer entry of a background row, read once.
struct BgPiece {
    int type = 0;
    bool isBg = false;
    std::string resPath, resConfig, resName;
    host::Vec2 pos;
    float scaleX = 1, scaleY = 1;
    // Only sprites use parentTag. With 0 the sprite hangs on the main background; any other value
    // is the tag of a piece already on it, so the parent's entry must come earlier in the row.
    int zorder = 0, tag = 0, parentTag = 0;
};

// Position 1 gives 32 and position 7, the first slot of the right side, gives 42. The left side's
// 30..35 lie under the right side's 40..45, and both lie under the black screen at 47.
int UIFight::roleZorder(int pos) {
    if (pos < 1 || pos > 12) return 0;
    return isLeftPos(pos) ? left_Role_Zorders[std::size_t(pos - 1)] : right_Role_Zorders[std::size_t(pos - 7)];
}

// The orders 10..15 and 20..25 keep the death icons below every skeleton slot, whichever side is
// in front: position 3 gives 15 and position 9 gives 25.
int UIFight::deathZorder(int pos) {
    if (pos < 1 || pos > 12) return 0;
    return isLeftPos(pos) ? left_Death_Zorders[std::size_t(pos - 1)] : right_Death_Zorders[std::size_t(pos - 7)];
}

// Swaps the table but keeps the slot: position 1 gets 42 and position 7 gets 32. As both sides are
// swapped together, no two skeletons end up with the same order.
int UIFight::mirroredRoleZorder(int pos) {
    if (pos < 1 || pos > 12) return 0;
    return isLeftPos(pos) ? right_Role_Zorders[std::size_t(pos - 1)] : left_Role_Zorders[std::size_t(pos - 7)];
}

// The two nodes must exist before loadBgRes and loadRoleInfo add to them. The count of battles
// built is taken now, so that onExit can tell whether the battle held by then is still this one.
UIFight::UIFight(int backgroundId) : backgroundId_(backgroundId), battle_(fightMgr::battlesBuilt()) {
    bgLayer_ = host::Node::create();
    roleLayer_ = host::Node::create();
    addChild(bgLayer_, 0);
    addChild(roleLayer_, 0);
    registerHandlers();
    loadBgRes(backgroundId);
    loadRoleInfo();
    std::weak_ptr<char> alive = alive_;
    eventmgr::registerEvent(g_Event_FightSceneShake, this, [this, alive](const EventArgs& a) {
        if (alive.expired()) return;
        // An event without arguments leaves kind empty, which shakeFightBg takes as the slanting
        // shake.
        std::optional<int> kind;
        if (!a.empty()) kind = eventArg<int>(a, 0, -1);
        shakeFightBg(kind);
    });
    scheduleUpdate([this](float dt) { frame(dt); });
    // Every touch on the battlefield ends here, also where nothing is drawn.
    registerScriptTouchHandler([](host::TouchPhase, host::Vec2) { return true; }, LayerPriority::FIGHT_PRIORITY, true);
    setTouchEnabled(true);
}

// Covers a field destroyed without onExit; after onExit the registered_ flag is already false and
// this does nothing.
UIFight::~UIFight() { unregisterHandlers(); }

// The layer is looked up by its tag on each call, so the result is null until loadRoleInfo has
// added it, and callers must check.
host::LayerColor* UIFight::blackScreen() const {
    return dynamic_cast<host::LayerColor*>(roleLayer_->getChildByTag(kBlackScreenTag).get());
}

void UIFight::registerHandlers() {
    std::weak_ptr<char> alive = alive_;
    // The wrapper tests alive_ before it calls fn, because fn holds a bare this. alive_ is the
    // class's last member and so the first to be destroyed, which makes the weak reference expire
    // before the other members go.
    auto on = [this, alive](int id, std::function<void(const EventArgs&)> fn) {
        eventmgr::registerEvent(id, this, [alive, fn = std::move(fn)](const EventArgs& a) {
            if (!alive.expired()) fn(a);
        });
    };
    on(g_Event_SetFightRoleZorder, [this](const EventArgs& a) { changeRoleZorder(eventArg<bool>(a, 0)); });
    on(g_Event_FightRole_Enter, [this](const EventArgs&) { fightRoleEnterFunc(); });
    on(g_Event_SkillAtk_ResetZorder, [this](const EventArgs& a) { skillAtkResetZorder(eventArg<RolePtr>(a, 0)); });
    on(g_Event_Reset_BlackScreen, [this](const EventArgs&) {
        // The layer is made clear but stays in place; loadRoleInfo takes its presence as the sign
        // that it need not build another.
        if (auto* black = blackScreen()) black->setOpacity(0);
        ResetRoleZorder();
    });
    on(g_Event_Next_Fight_Session, [this](const EventArgs&) { goToNextFight(); });
    on(g_Event_Run_To_Next_Fight, [this](const EventArgs&) { RunToEnemyPos(); });
    on(g_Event_Drama_Right_Role_Enter, [this](const EventArgs&) { DramaRightRoleEnter(); });
    on(g_Event_Drama_Role_Varet_Exit, [this](const EventArgs&) { DramaRoleVaretExit(); });
    on(g_Event_Drama_Left_Role_Enter, [this](const EventArgs&) { DramaLeftRoleEnter(); });
    on(g_Event_Transform_BlackScreen,
       [this](const EventArgs& a) { showBlackScreenFunc(eventArg<int>(a, 0), eventArg<std::vector<int>>(a, 1)); });
    on(g_Event_RoomIn_Camera, [this](const EventArgs& a) { roomInCamera(eventArg<bool>(a, 0), eventArg<int>(a, 1)); });
    on(g_Event_Change_Role_Ani, [this](const EventArgs& a) { playAni(eventArg<int>(a, 0)); });
    on(g_Event_Reset_After_Transform_UI, [this](const EventArgs&) { resetAfterTranformUI(); });
    registered_ = true;
}

void UIFight::unregisterHandlers() {
    // The flag makes a second call do nothing, as onExit and the destructor both come here. The
    // list must name every event from registerHandlers and also the shake event, which the
    // constructor registers by itself.
    if (!registered_) return;
    registered_ = false;
    for (int id : {g_Event_SetFightRoleZorder, g_Event_FightSceneShake, g_Event_FightRole_Enter,
                   g_Event_SkillAtk_ResetZorder, g_Event_Reset_BlackScreen, g_Event_Next_Fight_Session,
                   g_Event_Run_To_Next_Fight, g_Event_Drama_Right_Role_Enter, g_Event_Drama_Role_Varet_Exit,
                   g_Event_Drama_Left_Role_Enter, g_Event_Transform_BlackScreen, g_Event_RoomIn_Camera,
                   g_Event_Change_Role_Ani, g_Event_Reset_After_Transform_UI})
        eventmgr::unregisterEvent(id, this);
}

// --- Background ---

void UIFight::loadBgRes(int backgroundId) {
    auto row = DB_BGConfig::getBGDataWithId(tables::Cell(double(backgroundId)));
    if (!row) {
        // The field still works without a background: the fighters stand on black.
        Log::warn("battlefield: no background row, the field stays bare", backgroundId);
        return;
    }
    // Entries are added in the row's order. Pieces are placed by the main background's size and
    // mostly hang on it, so the IsBg entry has to come before them.
    for (const auto& l : row->layers) {
        BgPiece p;
        p.type = int(l.Type);
        p.isBg = l.IsBg == 1;
        p.resPath = l.ResPath;
        p.resConfig = l.ResConfig;
        p.resName = l.ResName;
        p.pos = {float(l.PosX), float(l.PosY)};
        p.scaleX = float(l.ScaleX);
        p.scaleY = float(l.ScaleY);
        p.zorder = int(l.Zorder);
        p.tag = int(l.Index);
        p.parentTag = int(l.ParentTag);
        addBackgroundPiece(p);
    }
    if (row->bgMusic && !std::string(row->bgMusic->Path).empty()) amgr::playMusic(row->bgMusic->Path, true);
    // The shake and siren callbacks are kept as members so that onExit can cut them off by
    // emptying them.
    shakeEndFn_ = [this] { shakeEnded(); };
    if (backgroundId == kSirenBackground) {
        sirenInterval_ = kSirenInterval;
        sirenElapsed_ = kSirenStart;
        sirenFn_ = [this] { siren(); };
        addFlicker();
    } else if (backgroundId == kDramaBackground && mainBg_) {
        // The piece with tag 1 fades out and in again, half a second each way, so it blinks once a
        // second for as long as the field stands.
        if (auto piece = mainBg_->getChildByTag(1))
            piece->runAction(host::RepeatForever::create(
                host::Sequence::create(host::FadeOut::create(0.5f), host::FadeIn::create(0.5f))));
    }
}

void UIFight::addBackgroundPiece(const BgPiece& p) {
    host::Size bgSize = mainBg_ ? mainBg_->getContentSize() : host::Size{};
    // Row positions are offsets from the main background's centre: on a background of 1000 by 600,
    // (-100, 50) becomes (400, 350). While there is no main background its size counts as zero and
    // the offset is used as it is.
    host::Vec2 fromCentre{p.pos.x + bgSize.width / 2, p.pos.y + bgSize.height / 2};
    // Pieces other than the main background need it; a row whose main background failed keeps only
    // what stands on its own (the particles).
    switch (p.type) {
        case kPieceSprite: {
            auto sprite = rmgr::createSprite(p.resPath);
            if (!sprite) return;
            sprite->setAnchorPoint({0.5f, 0.5f});
            // This sprite becomes the piece later entries are measured from and attached to. It is
            // centred on the visible area and ignores the row's position.
            if (p.isBg) {
                host::Size s = screen();
                sprite->setPosition(s.width / 2, s.height / 2);
                bgLayer_->addChild(sprite, p.zorder, p.tag);
                mainBg_ = sprite;
                return;
            }
            if (!mainBg_) return;
            sprite->setPosition(fromCentre);
            host::Node* parent = mainBg_.get();
            // The parent is sought among the main background's own children, so a sprite cannot
            // hang on one that itself has a parent tag. If the parent is not found the sprite is
            // left out.
            if (p.parentTag != 0) {
                parent = mainBg_->getChildByTag(p.parentTag).get();
                if (!parent) return;
            }
            parent->addChild(sprite, p.zorder, p.tag);
            return;
        }
        case kPieceParticle: {
            auto particles = host::ParticleSystem::create(p.resPath);
            if (particles->isFileMissing()) return;
            particles->setScale(p.scaleX, p.scaleY);
            particles->setPosition(fromCentre);
            bgLayer_->addChild(particles, p.zorder);
            return;
        }
        case kPieceNothing: return;
        case kPieceBones: {
            if (!mainBg_ || !host::ArmatureDataManager::getInstance().addArmatureFileInfo(p.resConfig)) return;
            auto bones = host::Armature::create(p.resName);
            if (!bones || !bones->getArmatureData()) return;
            bones->setAnchorPoint({0.5f, 0.5f});
            bones->setScale(p.scaleX, p.scaleY);
            // Bones take the row's position without the shift to the centre that the other pieces
            // get.
            bones->setPosition(p.pos);
            bones->getAnimation()->playWithIndex(0);
            mainBg_->addChild(bones, p.zorder);
            return;
        }
        case kPieceSkeleton: {
            if (!mainBg_) return;
            auto skeleton = host::SkeletonAnimation::createWithFile(p.resPath, p.resConfig, 1);
            if (!skeleton || !skeleton->isLoaded()) return;
            skeleton->setPosition(fromCentre);
            skeleton->setScale(p.scaleX, p.scaleY);
            mainBg_->addChild(skeleton, p.zorder, p.tag);
            // Shake pieces get no animation here; they wait in shakeList_ until shakeEnded plays
            // them once. For the other skeletons resName is the name of the animation to loop.
            if (p.resName == kShakePiece)
                shakeList_.push_back(skeleton);
            else
                skeleton->setAnimation(0, p.resName, true);
            return;
        }
        default: Log::info("battlefield: unknown background piece type, left out", p.type); return;
    }
}

// Three strips over the top of the street that light up one after another.
void UIFight::addFlicker() {
    if (!mainBg_) return;
    host::Size bg = mainBg_->getContentSize();
    for (int i = 0; i < 3; ++i) {
        auto strip = rmgr::createSprite(kFlickerImages[i]);
        if (!strip) continue;
        strip->setAnchorPoint({0.5f, 0.5f});
        strip->setPosition(bg.width / 2, bg.height - strip->getContentSize().height / 2);
        mainBg_->addChild(strip, 0, kFlickerTags[i]);
        using namespace host;
        // Each strip's cycle lasts 0.9 seconds: strip 0 is lit from 0 to 0.3, strip 1 from 0.3 to
        // 0.6 and strip 2 from 0.6 to 0.9. The equal length keeps the three in step, so a change
        // to one of these times must keep lead, light and tail adding up to 0.9.
        const float lead = 0.3f * float(i), tail = 0.9f - 0.3f - lead;
        std::vector<FiniteTimeActionPtr> cycle;
        if (lead > 0) cycle.push_back(DelayTime::create(lead));
        cycle.push_back(Show::create());
        cycle.push_back(DelayTime::create(0.3f));
        cycle.push_back(Hide::create());
        if (tail > 0) cycle.push_back(DelayTime::create(tail));
        strip->runAction(RepeatForever::create(Sequence::create(std::move(cycle))));
    }
}

// The police car crosses the street from right to left with its siren.
void UIFight::siren() {
    auto car = mainBg_ ? mainBg_->getChildByTag(kPoliceCarTag) : nullptr;
    // Without the car there is no sound either.
    if (!car) return;
    car->setPositionX(2000);
    // An unfinished pass is stopped first, as two MoveBy actions would add up. From x 2000 the car
    // ends at -2000 after 4.5 seconds.
    car->stopAllActions();
    car->runAction(host::MoveBy::create(4.5f, {-4000, 0}));
    amgr::playEffect("PoliceCarAlert.mp3");
}

void UIFight::frame(float dt) {
    // Only background 120 has a siren clock; onExit sets the interval to 0, which also ends it
    // here.
    if (backgroundId_ != kSirenBackground || sirenInterval_ <= 0) return;
    sirenElapsed_ += dt;
    if (sirenElapsed_ >= sirenInterval_ && sirenFn_) {
        sirenFn_();
        // Going back to 0, instead of subtracting the interval, means one long frame cannot cause
        // two passes in a row.
        sirenElapsed_ = 0;
    }
}

// --- Fighters and drawing order ---

void UIFight::loadRoleInfo() {
    // Runs in the constructor and again for each new wave, when the left side's fighters are
    // already on the layer; empty positions are skipped.
    for (int pos = 1; pos <= g_Max_Fight_Role_Count; ++pos) {
        auto role = fightMgr::GetFightRoleByRolePos(pos);
        if (!role) continue;
        if (role->getCurRoleAniAction()) {
            auto skeleton = role->curRoleArmature;
            sideTable(isLeftPos(pos))[pos] = skeleton;
            // A node can have only one parent, so it is taken out before it is added again; false
            // leaves its actions and callbacks in place.
            if (skeleton->getParent()) skeleton->removeFromParent(false);
            // The slot's order serves as the tag too. Later calls change only the z-order, so the
            // tag keeps naming the slot and goToNextFight can still find the node by it.
            roleLayer_->addChild(skeleton, roleZorder(pos), roleZorder(pos));
        }
        if (role->deathAni) {
            if (role->deathAni->getParent()) role->deathAni->removeFromParent(false);
            roleLayer_->addChild(role->deathAni, deathZorder(pos), deathZorder(pos));
        }
    }
    // Built once and kept between waves. It starts fully clear, and at 47 it lies over all slot
    // orders, so a darkened field covers every fighter not raised above it.
    if (!roleLayer_->getChildByTag(kBlackScreenTag)) {
        host::Size s = screen();
        auto black = host::LayerColor::create({0, 0, 0, 0}, s.width, s.height);
        roleLayer_->addChild(black, kBlackScreenTag, kBlackScreenTag);
    }
}

// Sets the order of every skeleton in both tables, which also undoes what skillAtkResetZorder
// raised. When the left side attacks, position 2 goes from 34 to 44 and position 8 from 44 to 34,
// so the attackers stand in front.
void UIFight::changeRoleZorder(bool attackerIsLeft) {
    for (auto& [pos, sk] : tLeftArmature)
        sk->setLocalZOrder(attackerIsLeft ? mirroredRoleZorder(pos) : roleZorder(pos));
    for (auto& [pos, sk] : tRightArmature)
        sk->setLocalZOrder(attackerIsLeft ? mirroredRoleZorder(pos) : roleZorder(pos));
}

void UIFight::skillAtkResetZorder(const RolePtr& role) {
    if (!role) return;
    const auto& ids = role->fightData.enemyIdList;
    // Lifts the attacker and its targets over the black screen, the attacker on top: with three
    // targets they get 48, 49 and 50 and the attacker gets 51. ResetRoleZorder brings them back.
    if (role->curRoleArmature) role->curRoleArmature->setLocalZOrder(kBlackScreenTag + int(ids.size()) + 1);
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (auto target = fightMgr::GetFightRoleByRoleId(ids[i]); target && target->curRoleArmature)
            target->curRoleArmature->setLocalZOrder(kBlackScreenTag + int(i) + 1);
}

void UIFight::ResetRoleZorder() { changeRoleZorder(false); }

void UIFight::shakeFightBg(std::optional<int> kind) {
    // The whole scene shakes, every battle layer with it.
    host::Node* scene = smgr::getCurScene();
    if (!scene) scene = host::Director::getInstance().getRunningScene();
    // The shake runs on the scene, which can outlast this layer, so its end tests alive_ first and
    // then shakeEndFn_, which onExit empties.
    auto done = [alive = std::weak_ptr<char>(alive_), this] {
        if (!alive.expired() && shakeEndFn_) shakeEndFn_();
    };
    switch (kind.value_or(g_Shake_Slanting)) {
        case g_Shake_Vertical: tool::nodeShakeUpDown(scene, done); break;
        case g_Shake_Horizontal: tool::nodeShakeHorizontal(scene, done); break;
        case g_Shake_Circle: tool::nodeShakeCircle(scene, done); break;
        case g_Shake_Slanting: tool::nodeShakeSlanting(scene, done); break;
        // An empty kind has already become the slanting one, so this branch is reached only with a
        // value in kind and may read it.
        default: Log::info("battlefield: unknown shake kind, nothing shaken", *kind); break;
    }
}

// The end of a shake starts the waiting shake pieces, once each, and while a transformation is
// under way it also leads on to handOff.
void UIFight::shakeEnded() {
    for (auto& piece : shakeList_) piece->setAnimation(0, "play", false);
    if (isTransforming) handOff();
}

// --- Group moves ---

void UIFight::groupMove(int from, int to, float seconds, const std::function<bool(Role&)>& keep,
                        const std::function<host::Vec2(Role&)>& destination, std::function<void()> done,
                        int fixedCount) {
    std::vector<RolePtr> movers;
    for (int pos = from; pos <= to; ++pos)
        if (auto r = fightMgr::GetFightRoleByRolePos(pos); r && r->curRoleArmature && keep(*r)) movers.push_back(r);
    // Even a move without movers raises the generation, so callbacks of an earlier move find
    // another number and return; an overtaken move does not run its done.
    int generation = ++moveGeneration_;
    // The count is of the fighters that move, so one without a drawing never holds the others up.
    int target = fixedCount > 0 ? fixedCount : int(movers.size());
    // Shared by the callbacks of all movers, which run after this function has returned.
    auto arrivals = std::make_shared<int>(0);
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    if (movers.empty() && fixedCount == 0) {
        (*finish)();
        return;
    }
    std::weak_ptr<char> alive = alive_;
    for (auto& r : movers) {
        r->setActionType(g_Role_Action_Run, true);
        auto* sk = r->curRoleArmature.get();
        // Drops a move still under way along with its arrival callback, so that two moves do not
        // pull at the same skeleton.
        sk->stopAllActions();
        sk->runAction(
            host::Sequence::create(host::MoveTo::create(seconds, destination(*r)),
                                   host::CallFunc::create([this, alive, generation, arrivals, target, finish] {
                                       if (alive.expired() || generation != moveGeneration_) return;
                                       if (++*arrivals == target && *finish) (*finish)();
                                   })));
    }
}

void UIFight::fightRoleEnterFunc() {
    // The scripted battle has no common entrance: its sides come in on the drama events, so the
    // fight is started at once.
    if (dungeonMgr::getDungeonType() == g_Dungeon_Type_Drama) {
        eventmgr::dispatchEvent(g_Event_Start_Fight, kStartDelay);
        return;
    }
    groupMove(
        1, 6, kEnterSeconds, [](Role&) { return true; }, [](Role& r) { return r.fightData.beginPos; },
        [] {
            for (int pos = 1; pos <= 6; ++pos)
                if (auto r = fightMgr::GetFightRoleByRolePos(pos)) r->setActionType(g_Role_Action_AtkIdle, true);
            // In the first wave the controls play the start banner and dispatch
            // g_Event_Start_Fight when it ends; later waves have no banner and start from here.
            if (fightMgr::GetCurFightWaveIndex() <= 1)
                eventmgr::dispatchEvent(g_Event_Play_Fight_Start_Ani, 0);
            else
                eventmgr::dispatchEvent(g_Event_Start_Fight, kStartDelay);
        });
}

void UIFight::RunToEnemyPos() {
    // The fallen are still among the movers, as keep lets everyone through, so they are hidden
    // first to keep them from being seen running.
    for (int pos = 1; pos <= 6; ++pos)
        if (auto r = fightMgr::GetFightRoleByRolePos(pos);
            r && r->curRoleArmature && r->getCurRoleState() >= g_State_Death)
            r->curRoleArmature->setVisible(false);
    groupMove(
        1, 6, kRunOffSeconds, [](Role&) { return true; },
        [](Role& r) {
            // The goal is counted from the slot's own place, so the formation holds: a fighter
            // from (200, 150) runs to (500, 150).
            return host::Vec2{r.fightData.beginPos.x + kRunOffDistance, r.fightData.beginPos.y};
        },
        [] {
            for (int pos = 1; pos <= 6; ++pos)
                if (auto r = fightMgr::GetFightRoleByRolePos(pos)) r->setActionType(g_Role_Action_AtkIdle, true);
            // The controls answer with their wave change, which sends g_Event_Next_Fight_Session
            // back to goToNextFight.
            eventmgr::dispatchEvent(g_Event_Board_Enter_Ani, 0);
        });
}

void UIFight::goToNextFight() {
    // Both tables are emptied although only the right side leaves, because loadRoleInfo fills them
    // again from the fighters then present.
    tLeftArmature.clear();
    tRightArmature.clear();
    for (int pos = 7; pos <= 12; ++pos) {
        // The next enemies use the same tags, so the old nodes must be gone before loadRoleInfo
        // adds new ones. The left side and the black screen stay.
        roleLayer_->removeChildByTag(roleZorder(pos));
        roleLayer_->removeChildByTag(deathZorder(pos));
    }
    fightMgr::initNextFightInfo();
    loadRoleInfo();
    eventmgr::dispatchEvent(g_Event_Remove_Enter_Ani, 0);
}

void UIFight::continueDrama() {
    auto* drama = dynamic_cast<DramaScriptScreen*>(smgr::getUILayerByLayerId(g_common_ui_drama).get());
    // The dialogue is looked up at the moment it is needed; if it is not open, the move ends
    // without a next step.
    if (drama) drama->jumpToNextDrama(fightMgr::GetDramaIndex());
}

namespace {
bool beforeDeath(Role& r) { return r.getCurRoleState() < g_State_Death; }
}  // namespace

void UIFight::DramaRightRoleEnter() {
    groupMove(
        7, 12, kDramaMoveSeconds, beforeDeath, [](Role& r) { return r.fightData.beginPos; },
        [this] {
            // The test from the start of the move is repeated, since a fighter's state may have
            // changed on the way.
            for (int pos = 7; pos <= 12; ++pos)
                if (auto r = fightMgr::GetFightRoleByRolePos(pos); r && beforeDeath(*r))
                    r->setActionType(g_Role_Action_AtkIdle, true);
            continueDrama();
        },
        kDramaArrivals);
}

void UIFight::DramaLeftRoleEnter() {
    groupMove(
        1, 6, kDramaMoveSeconds, [](Role& r) { return r.getCurPos() != kDramaVaretPos && beforeDeath(r); },
        [](Role& r) { return r.fightData.beginPos; },
        [this] {
            for (int pos = 1; pos <= 6; ++pos)
                if (auto r = fightMgr::GetFightRoleByRolePos(pos); r && pos != kDramaVaretPos && beforeDeath(*r))
                    r->setActionType(g_Role_Action_AtkIdle, true);
            continueDrama();
        },
        kDramaArrivals);
}

void UIFight::DramaRoleVaretExit() {
    // Moves by its own action and not through groupMove, so moveGeneration_ stays as it is and a
    // group move under way still counts its arrivals.
    auto r = fightMgr::GetFightRoleByRolePos(kDramaVaretPos);
    if (!r || !r->curRoleArmature) return;
    r->setActionType(g_Role_Action_Run, true);
    auto* sk = r->curRoleArmature.get();
    sk->setScale(1);  // drops the left side's mirroring: it turns and runs away
    std::weak_ptr<char> alive = alive_;
    // The weak reference keeps the action from holding the fighter alive; if the fighter is gone
    // when the move ends, nothing more is done.
    std::weak_ptr<Role> who = r;
    sk->runAction(host::Sequence::create(host::MoveTo::create(kDramaMoveSeconds, r->fightData.enterPos),
                                         host::CallFunc::create([this, alive, who] {
                                             auto role = who.lock();
                                             if (alive.expired() || !role) return;
                                             role->setActionType(g_Role_Action_AtkIdle, true);
                                             if (role->curRoleArmature) role->curRoleArmature->setVisible(false);
                                             continueDrama();
                                         })));
}

// --- Lifecycle ---

void UIFight::onEnter() { host::Layer::onEnter(); }

void UIFight::onExit() {
    // Events are cut off first, so no handler runs on the state cleared below, and the battle is
    // released only after the tables have let go of its skeletons.
    unregisterHandlers();
    tLeftArmature.clear();
    tRightArmature.clear();
    unscheduleUpdate();
    stopStreaks();
    sirenInterval_ = sirenElapsed_ = 0;
    sirenFn_ = nullptr;
    shakeEndFn_ = nullptr;
    isTransforming = false;
    // Only its own battle: a battlefield left over from a battle started twice must not drop the
    // newer one.
    if (fightMgr::isBattleHeld() && fightMgr::battlesBuilt() == battle_) fightMgr::ReleaseFightInfo();
    host::Layer::onExit();
}
