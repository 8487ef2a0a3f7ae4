// UIFight: the battlefield (layer 3500), built by the battle builder with a DB_BGConfig background id.
// It shows the background with its animated pieces and music, and every fighter's skeleton and death
// icon at its slot's drawing order; it carries out the group moves the battle events ask for (the
// entrance of a wave, the run off after a won wave, the change of enemies, the opening battle's
// scripted moves), keeps the drawing order of the attacking side, the field's darkening, the screen
// shakes and the staging of a transformation (UIFightTransform.cpp). It takes every touch, so nothing
// under the battle reacts. Leaving it releases its battle.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/base/role.h"
#include "host/LayerColor.h"
#include "host/Node.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"

class UIFight : public host::Layer {
public:
    // Drawing order (and tag) of each slot, by the position within its side (1..6).
    static constexpr std::array<int, 6> left_Role_Zorders{32, 34, 35, 30, 31, 33};
    static constexpr std::array<int, 6> right_Role_Zorders{42, 44, 45, 40, 41, 43};
    static constexpr std::array<int, 6> left_Death_Zorders{12, 14, 15, 10, 11, 13};
    static constexpr std::array<int, 6> right_Death_Zorders{22, 24, 25, 20, 21, 23};
    // Nodes of the fighter layer (z-order and tag).
    static constexpr int kBlackScreenTag = 47;
    static constexpr int kBackdropTag = 50, kLightBandTag = 51, kFlashTag = 52;
    static constexpr int kStreakTags[3] = {53, 54, 55};
    static constexpr int kRaisedZorder = 57;
    static constexpr int kBurstTag = 2000;
    // Background 120: the police car's tag and the flicker strips' tags.
    static constexpr int kPoliceCarTag = 5;
    static constexpr int kFlickerTags[3] = {10000, 10001, 10002};

    // A slot's skeleton or death-icon drawing order for a position 1..12 (0 outside).
    static int roleZorder(int pos);
    static int deathZorder(int pos);
    // The skeleton order of the same slot on the other side.
    static int mirroredRoleZorder(int pos);

    explicit UIFight(int backgroundId);
    ~UIFight() override;
    int getBackgroundId() const { return backgroundId_; }

    void loadBgRes(int backgroundId);
    void loadRoleInfo();
    void changeRoleZorder(bool attackerIsLeft);
    void skillAtkResetZorder(const RolePtr& role);
    void ResetRoleZorder();
    // No kind: the slanting shake.
    void shakeFightBg(std::optional<int> kind);

    // The group moves.
    void fightRoleEnterFunc();
    void RunToEnemyPos();
    void goToNextFight();
    void DramaRightRoleEnter();
    void DramaRoleVaretExit();
    void DramaLeftRoleEnter();

    // The transformation's steps (UIFightTransform.cpp).
    void showBlackScreenFunc(int rolePos, const std::vector<int>& beEatPos);
    void roomInCamera(bool in, int pos);
    void playAni(int pos);
    void resetAfterTranformUI();

    host::Node* bgLayer() const { return bgLayer_.get(); }
    host::Node* roleLayer() const { return roleLayer_.get(); }
    host::Node* mainBackground() const { return mainBg_.get(); }
    host::LayerColor* blackScreen() const;
    const std::map<int, host::SkeletonAnimationPtr>& leftArmatures() const { return tLeftArmature; }
    const std::map<int, host::SkeletonAnimationPtr>& rightArmatures() const { return tRightArmature; }
    bool isTransformingNow() const { return isTransforming; }
    // Background 120's siren clock: the interval and the seconds since the last pass.
    float sirenInterval() const { return sirenInterval_; }
    float sirenElapsed() const { return sirenElapsed_; }

    void onEnter() override;
    void onExit() override;

private:
    void registerHandlers();
    void unregisterHandlers();
    void frame(float dt);
    void siren();
    void shakeEnded();
    void addBackgroundPiece(const struct BgPiece& piece);
    void addFlicker();
    std::map<int, host::SkeletonAnimationPtr>& sideTable(bool left) { return left ? tLeftArmature : tRightArmature; }
    // Moves the fighters of positions [from, to] that have a skeleton (and pass keep) to their
    // destination in the time; done runs once when all have arrived, at once when none moves; with
    // fixedCount, done runs at that arrival instead.
    void groupMove(int from, int to, float seconds, const std::function<bool(Role&)>& keep,
                   const std::function<host::Vec2(Role&)>& destination, std::function<void()> done, int fixedCount = 0);
    void continueDrama();
    // The transformation's parts: the end of the absorption (ball: light ball 2, removed as the cut-in
    // starts; bodyClaimed: a fallen enemy was absorbed), the hand-off.
    void lightArrived(const RolePtr& transformer, std::weak_ptr<host::Node> ball, bool bodyClaimed);
    void handOff();
    void cameraInMoved(int which);
    void startStreaks();
    void stopStreaks();
    void moveStreaks(float dt);
    void swapSkeleton(int pos);
    void burstStep();

    int backgroundId_;
    int battle_;  // the battle it was built for (fightMgr::battlesBuilt when built)
    host::NodePtr bgLayer_, roleLayer_;
    host::SpritePtr mainBg_;
    std::map<int, host::SkeletonAnimationPtr> tLeftArmature, tRightArmature;
    // Group moves under way: a move's arrivals count only while it is the latest.
    int moveGeneration_ = 0;
    float sirenInterval_ = 0, sirenElapsed_ = 0;
    std::function<void()> sirenFn_, shakeEndFn_;
    std::vector<host::SkeletonAnimationPtr> shakeList_;
    bool isTransforming = false;
    int transformingId_ = 0;
    // The transformation's state.
    int cameraTarget_ = 0;
    int cameraInEnds_ = 0, cameraOutEnds_ = 0;
    bool burstEnded_ = false, swapDone_ = false;
    bool streaksRunning_ = false;
    bool registered_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
