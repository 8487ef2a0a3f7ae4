// fellowGrid: the square portrait tile of one hero or monster, used wherever a hero shows (hero
// lists, team configuration, rewards, summons, enemy views, the victory screen): the frame of its
// evolution grade's quality ("ui_txk_" + quality), the portrait, a level plate and a row of stars,
// and on request a formation or cheer flag, a tip dot, an experience bar that can animate a level-up,
// a gray (locked) look and a press-and-hold tooltip (monsters). It reads the player model or the
// tables and never changes a hero.
//
//   auto tile = fellowGrid::create(heroId, g_Role_Type_Fellow);            // an owned hero
//   auto offer = fellowGrid::create(careerId, g_Role_Type_UnCallFellow, true);  // frame and portrait
//
// The tile's size is its frame's; a grid that reuses tiles (kit::TileGrid) refills one with setRole.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/define/tileTags.h"
#include "host/Sprite.h"
#include "host/ui/ImageView.h"

// The experience bar's arithmetic over DB_exp_career, apart from the widgets.
namespace fellowGridExp {

// The fill (0 to 1) of a hero at that level with that total experience: its experience within the
// level over the level's per_exp; none when the level's row is missing.
std::optional<double> fill(int level, std::int64_t exp);

// One leg of the level-up animation: the fill runs from `from` to `to` in `seconds`; when
// `levelShown` is set, the leg ends with the level label counting up to it and a flash.
struct Leg {
    double from = 0, to = 0, seconds = 0;
    std::optional<int> levelShown;
};
// The legs from the experience before the last gain (levelGap levels ago, lastExp) to the current
// level and experience; none when a level's row is missing.
std::optional<std::vector<Leg>> legs(int level, std::int64_t exp, int levelGap, std::int64_t lastExp);

}  // namespace fellowGridExp

class fellowGrid : public host::ui::ImageView {
public:
    static constexpr int kLevelFlashAnimation = 1205;

    static std::shared_ptr<fellowGrid> create(std::int64_t roleId, int roleType, bool hideLevelAndStars = false);
    const char* kind() const override { return "fellowGrid"; }

    // Builds the tile anew for another role: every part of the previous one goes.
    void setRole(std::int64_t roleId, int roleType, bool hideLevelAndStars = false);

    void SetBattleViewVisible(bool visible);
    void SetLevelView(int level);
    // Replaces stars 1..n with n stars (0 changes nothing).
    void SetStarView(int n);
    void SetGridBgWithFellowQuilty(int quality);
    void SetFormationFlagVisible(bool visible);
    void SetEncourageFlagVisible(bool visible);
    void SetTipViewVisible(bool visible);
    // The owned hero's progress within its level.
    void SetStaticExpBar();
    // The bar at the progress before the hero's last gain, ready for playLevelUpAni.
    void SetDynamicExpBar();
    // The prepared animation: the bar fills leg by leg, the level counts up with a flash per level.
    void playLevelUpAni();
    // Holding the tile shows the monster's tooltip (monster tiles).
    void addClickEvent();
    // Frame, portrait and stars drawn gray; the plate and the flags keep their colours.
    void grayGrid();

    std::int64_t getRoleId() const { return roleId_; }
    int getRoleType() const { return roleType_; }
    // The stars shown, in tag order (star 1 first).
    std::vector<host::Sprite*> stars() const;
    // The dynamic bar's fill (its horizontal scale); -1 without one.
    float expFill() const;

private:
    void initFellowGrid(bool hide);
    void addPortrait(const std::string& frame);
    host::NodePtr barFrame();
    void playLeg(std::size_t index);

    std::int64_t roleId_ = 0;
    int roleType_ = 0;
    int starCount_ = 0;
    host::SpritePtr pExpLoadingBar;
    std::vector<fellowGridExp::Leg> legs_;
};

using FellowGridPtr = std::shared_ptr<fellowGrid>;
