/*
 * Draws the portrait tile of an owned hero, a hero not yet owned or a monster, and works out and
 * animates its experience bar. setRole strips the tile and initFellowGrid rebuilds it from the
 * player model or the tables, picking the source by role type. Parts are found again by their
 * child tags, so later calls update or replace a part instead of stacking a second one. The
 * animated bar needs SetDynamicExpBar first, which stores the legs and the bar sprite;
 * playLevelUpAni then runs them one after another through playLeg.
 */
#include "game/ui/Fellow/FellowGridLayer.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/animationManager.h"
#include "game/ui/Bag/ItemInfoOpener.h"
#include "host/Animation.h"
#include "host/Label.h"
#include "host/SpriteFrameCache.h"
#include "host/actions/Actions.h"
#include "host/ui/LoadingBar.h"

namespace fellowGridExp {
namespace {
// Experience within the level: the total less what the levels below it took.
std::optional<double> within(int level, std::int64_t exp) {
    // Level 1 has no level below it, so the total already is the progress. For higher levels the
    // exp column of the row below is the running total to subtract: if row 4 holds 1000, a level 5
    // hero with 1300 in total has 300 within the level.
    if (level <= 1) return static_cast<double>(exp);
    auto below = DB_exp_career::getDataById(level - 1);
    if (!below) return std::nullopt;
    return static_cast<double>(exp - (*below)[DB_exp_career::col::exp].integer());
}
}  // namespace

// Both the row of this level and, above level 1, the row below it must exist; otherwise there is
// no value, which callers must tell apart from an empty bar.
std::optional<double> fill(int level, std::int64_t exp) {
    auto row = DB_exp_career::getDataById(level);
    auto progress = within(level, exp);
    if (!row || !progress) return std::nullopt;
    double per = static_cast<double>((*row)[DB_exp_career::col::per_exp].integer());
    // A level that asks for no experience counts as full, which also avoids dividing by zero. The
    // clamp keeps totals outside the level's span from drawing past either end of the bar.
    return per > 0 ? std::clamp(*progress / per, 0.0, 1.0) : 1.0;
}

// Level 5 after a gap of 2, going from fill 0.4 to 0.3, gives three legs: 0.4 to 1 in 0.3 s
// showing level 4, 0 to 1 in 0.5 s showing level 5, then 0 to 0.3 in 0.15 s with no label. A full
// bar takes half a second, so the speed is the same in each leg.
std::optional<std::vector<Leg>> legs(int level, std::int64_t exp, int levelGap, std::int64_t lastExp) {
    // A negative gap counts as none, which leaves just the closing leg.
    int gap = std::max(levelGap, 0);
    auto from = fill(level - gap, lastExp);
    auto to = fill(level, exp);
    if (!from || !to) return std::nullopt;
    std::vector<Leg> out;
    double at = *from;
    // Each level gained: fill to full, then the label counts up with a flash and the bar starts empty.
    for (int left = gap; left > 0; --left) {
        out.push_back({at, 1.0, 0.5 * (1.0 - at), level - (left - 1)});
        at = 0;
    }
    // This leg is added even when no level was gained, so a returned list has at least one entry
    // and SetDynamicExpBar may read its front. If the fill would shrink, the duration is held at 0
    // instead of going negative.
    out.push_back({at, *to, 0.5 * std::max(0.0, *to - at), std::nullopt});
    return out;
}

}  // namespace fellowGridExp

namespace {
using host::ui::TextureResType;

constexpr const char* kLevelPlate = "ui_txk_suzditu.png";
constexpr const char* kStar = "ui_txk_xxx.png";
constexpr const char* kFormationFlag = "ui_txk_sz.png";
constexpr const char* kCheerFlag = "ui_txk_zw.png";
constexpr const char* kTipDot = "ui_txk_ksj.png";
constexpr const char* kExpFrame = "ui_win_exp_db.png";
constexpr const char* kExpBar = "ui_win_exp_loading02.png";
constexpr float kLevelFontSize = 23;
constexpr float kExpBarBelowCentre = 64;

// Dereferences the row without a test, so callers check it first.
int quality(const tables::RowPtr& evolution) {
    return static_cast<int>((*evolution)[DB_evolution::col::quality].integer());
}

// A corner part, made on first use with the given placement and kept.
host::SpritePtr part(host::Node& tile, int tag, const char* frame, host::Vec2 anchor, host::Vec2 position, int z = 0) {
    // An existing part is returned as it stands: anchor, position and z of a later call are
    // ignored.
    if (auto existing = std::dynamic_pointer_cast<host::Sprite>(tile.getChildByTag(tag))) return existing;
    auto sprite = host::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    tile.addChild(sprite, z, tag);
    return sprite;
}
}  // namespace

std::shared_ptr<fellowGrid> fellowGrid::create(std::int64_t roleId, int roleType, bool hideLevelAndStars) {
    auto tile = std::make_shared<fellowGrid>();
    tile->setRole(roleId, roleType, hideLevelAndStars);
    return tile;
}

void fellowGrid::setRole(std::int64_t roleId, int roleType, bool hideLevelAndStars) {
    // Every part of the previous role goes; the frame image is the widget's own.
    std::vector<host::NodePtr> parts;
    // The children are gathered first because removing them while walking getChildren would change
    // the list under the loop.
    for (const auto& child : getChildren())
        if (child.get() != getRenderer()) parts.push_back(child);
    for (const auto& child : parts) removeChild(child.get());
    stopAllActions();
    // The listener of addClickEvent captured the old role's id, so a refilled tile must lose it;
    // call addClickEvent again if the new role needs the tooltip.
    addTouchEventListener(nullptr);
    setTouchEnabled(false);
    pExpLoadingBar = nullptr;
    legs_.clear();
    starCount_ = 0;
    // Both fields must be set before initFellowGrid, which takes the role from them and not from
    // arguments.
    roleId_ = roleId;
    roleType_ = roleType;
    loadTexture("", TextureResType::PLIST);
    initFellowGrid(hideLevelAndStars);
}

void fellowGrid::addPortrait(const std::string& frame) {
    auto portrait = host::Sprite::createWithSpriteFrameName(frame);
    portrait->setAnchorPoint({0.5f, 0.5f});
    host::Size s = getContentSize();
    portrait->setPosition(s.width / 2, s.height / 2);
    addChild(portrait, 0, g_Fellow_Grid_IconSpTag);
}

void fellowGrid::initFellowGrid(bool hide) {
    if (roleType_ == g_Role_Type_Fellow || roleType_ == g_Role_Type_ResultFellow) {
        auto hero = player::getFellowByFellowId(roleId_);
        if (!hero) return;
        // The frame comes first because it sets the tile's size, and the portrait and stars are
        // placed from that size. Without an evolution row the frame is skipped but the rest is
        // still drawn.
        if (auto evo = DB_evolution::getDataById(hero->evoLevel)) SetGridBgWithFellowQuilty(quality(evo));
        if (hero->resouseData) addPortrait((*hero->resouseData)[DB_career_resouse::col::icon_character_path].toText());
        if (!hide) {
            int level = hero->level;
            // A result tile starts at the level before the last gain, so level 12 with a gap of 2
            // shows 10 and playLevelUpAni can count it up to 12.
            if (roleType_ == g_Role_Type_ResultFellow) level -= hero->getLevelGap().first;
            SetLevelView(level);
            SetStarView(hero->starLevel);
        }
        return;
    }
    // Here the role id is a career id that keys both the look and the career row. The frame takes
    // the quality of evolution row 1, the stars are the career's initial ones, and no level plate
    // is made.
    if (roleType_ == g_Role_Type_UnCallFellow) {
        auto look = DB_career_resouse::getDataById(roleId_);
        if (!look) return;
        if (auto evo = DB_evolution::getDataById(1)) SetGridBgWithFellowQuilty(quality(evo));
        addPortrait((*look)[DB_career_resouse::col::icon_character_path].toText());
        if (!hide) {
            if (auto career = DB_career::getDataById(roleId_))
                SetStarView(static_cast<int>((*career)[DB_career::col::init_star].integer()));
        }
        return;
    }
    // Any other role type is looked up as a monster. Unlike the hero branch, nothing is drawn
    // unless the evolution and look rows are both present.
    auto monster = DB_monster_battle::getDataById(roleId_);
    if (!monster) return;
    auto evo = DB_evolution::getDataById((*monster)[DB_monster_battle::col::evo_level]);
    auto look = DB_career_resouse::getDataById((*monster)[DB_monster_battle::col::resouse_id]);
    if (!evo || !look) return;
    SetGridBgWithFellowQuilty(quality(evo));
    addPortrait((*look)[DB_career_resouse::col::icon_character_path].toText());
    if (!hide) {
        SetLevelView(static_cast<int>((*monster)[DB_monster_battle::col::level].integer()));
        SetStarView(static_cast<int>((*monster)[DB_monster_battle::col::star].integer()));
    }
}

void fellowGrid::SetBattleViewVisible(bool visible) {
    if (roleType_ != g_Role_Type_Fellow) return;
    // Only toggles a flag that SetFormationFlagVisible has already made; it does not create one.
    if (auto flag = getChildByTag(g_Fellow_Grid_BattleView_Tag)) flag->setVisible(visible);
}

void fellowGrid::SetLevelView(int level) {
    // With the plate in place only its text changes, which lets the level-up animation call this
    // once per level.
    if (auto plate = getChildByTag(g_Fellow_Grid_LevelBg_Tag)) {
        if (auto label = std::dynamic_pointer_cast<host::Label>(plate->getChildByTag(g_Fellow_Grid_Level_Tag)))
            label->setString(std::to_string(level));
        return;
    }
    auto plate = part(*this, g_Fellow_Grid_LevelBg_Tag, kLevelPlate, {0, 0}, {2, 3}, g_Fellow_Grid_Level_Tag);
    host::Size ps = plate->getContentSize();
    auto label = host::Label::createWithSystemFont(std::to_string(level), "", kLevelFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(ps.width / 2, ps.height / 2);
    label->enableOutline({0, 0, 0, 255}, 1);
    plate->addChild(label, g_Fellow_Grid_Level_Tag, g_Fellow_Grid_Level_Tag);
}

void fellowGrid::SetStarView(int n) {
    if (n <= 0) return;
    for (int i = 1; i <= n; ++i) removeChildByTag(g_Fellow_Grid_StarView_Tag + i);
    host::Size s = getContentSize();
    for (int i = 1; i <= n; ++i) {
        auto star = host::Sprite::createWithSpriteFrameName(kStar);
        star->setAnchorPoint({1, 0});
        // Stars run leftward from the right edge, 10 apart and overlapping, with star 1 rightmost
        // and on top. For n = 3 the right edges lie 2, 12 and 22 from the tile's edge, with z 2, 1
        // and 0.
        star->setPosition(s.width - 2 - 10.0f * static_cast<float>(i - 1), 5);
        addChild(star, n - i, g_Fellow_Grid_StarView_Tag + i);
    }
    starCount_ = std::max(starCount_, n);
}

void fellowGrid::SetGridBgWithFellowQuilty(int q) {
    std::string name = "ui_txk_" + std::to_string(q) + ".png";
    // A quality with no matching frame in the cache keeps the frame the tile already has.
    if (host::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) loadTexture(name, TextureResType::PLIST);
}

void fellowGrid::SetFormationFlagVisible(bool visible) {
    host::Size s = getContentSize();
    // The cheer flag uses the same corner and z, so a caller should show only one of the two.
    part(*this, g_Fellow_Grid_BattleView_Tag, kFormationFlag, {0, 1}, {1, s.height - 1}, 3)->setVisible(visible);
}

void fellowGrid::SetEncourageFlagVisible(bool visible) {
    host::Size s = getContentSize();
    part(*this, g_Fellow_Grid_Encourage_Tag, kCheerFlag, {0, 1}, {1, s.height - 1}, 3)->setVisible(visible);
}

void fellowGrid::SetTipViewVisible(bool visible) {
    host::Size s = getContentSize();
    part(*this, g_Fellow_Grid_TipView_Tag, kTipDot, {1, 1}, {s.width, s.height}, 4)->setVisible(visible);
}

host::NodePtr fellowGrid::barFrame() {
    // The static and the dynamic bar share this tag, so asking for either one removes the previous
    // frame together with the bar inside it.
    removeChildByTag(g_Fellow_Grid_ExpView_Tag);
    host::Size s = getContentSize();
    auto frame = host::Sprite::createWithSpriteFrameName(kExpFrame);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(s.width / 2, s.height / 2 - kExpBarBelowCentre);
    addChild(frame, 5, g_Fellow_Grid_ExpView_Tag);
    return frame;
}

void fellowGrid::SetStaticExpBar() {
    auto hero = player::getFellowByFellowId(roleId_);
    if (!hero) return;
    auto frame = barFrame();
    host::Size fs = frame->getContentSize();
    auto bar = host::ui::LoadingBar::create();
    bar->loadTexture(kExpBar, TextureResType::PLIST);
    bar->setPosition({fs.width / 2 + 14, fs.height / 2});
    // The fill is 0 to 1 while the widget takes percent, so 0.35 becomes 35.
    if (auto f = fellowGridExp::fill(hero->level, hero->getExp())) bar->setPercent(static_cast<float>(*f * 100));
    frame->addChild(bar);
}

void fellowGrid::SetDynamicExpBar() {
    auto hero = player::getFellowByFellowId(roleId_);
    if (!hero) return;
    auto frame = barFrame();
    host::Size fs = frame->getContentSize();
    pExpLoadingBar = host::Sprite::createWithSpriteFrameName(kExpBar);
    // Anchored at its left edge, the sprite grows to the right when its x scale changes; that
    // scale is the fill which expFill reports.
    pExpLoadingBar->setAnchorPoint({0, 0.5f});
    pExpLoadingBar->setPosition(32, fs.height / 2);
    frame->addChild(pExpLoadingBar);
    auto [gap, lastExp] = hero->getLevelGap();
    auto legs = fellowGridExp::legs(hero->level, hero->getExp(), gap, lastExp);
    legs_.clear();
    if (!legs) return;  // a level's row is missing: the bar stays full and nothing animates
    legs_ = *legs;
    pExpLoadingBar->setScaleX(static_cast<float>(legs_.front().from));
}

float fellowGrid::expFill() const { return pExpLoadingBar ? pExpLoadingBar->getScaleX() : -1.0f; }

void fellowGrid::playLevelUpAni() {
    // Does nothing until SetDynamicExpBar has prepared the bar and its legs.
    if (!pExpLoadingBar || legs_.empty()) return;
    playLeg(0);
}

// Plays one leg and, from the callback at its end, starts the next; running past the last index
// ends the chain.
void fellowGrid::playLeg(std::size_t index) {
    if (index >= legs_.size() || !pExpLoadingBar) return;
    const auto& leg = legs_[index];
    pExpLoadingBar->setScaleX(static_cast<float>(leg.from));
    auto grow = host::ScaleTo::create(static_cast<float>(leg.seconds), static_cast<float>(leg.to), 1.0f);
    // shared_from_this needs the tile to be owned by a shared_ptr, which create provides.
    auto self = std::static_pointer_cast<fellowGrid>(shared_from_this());
    // The callback is held by an action on a sprite inside this tile. A strong pointer there would
    // let the tile keep itself alive, so it takes a weak one and gives up if the tile is gone.
    std::weak_ptr<fellowGrid> weak = self;
    auto next = host::CallFunc::create([weak, index] {
        auto tile = weak.lock();
        if (!tile) return;
        const auto& done = tile->legs_[index];
        if (done.levelShown) {
            tile->SetLevelView(*done.levelShown);
            if (auto flash = animgr::getAnimationById(kLevelFlashAnimation, false)) {
                host::Size s = tile->getContentSize();
                flash->setAnchorPoint({0.5f, 0.5f});
                flash->setPosition(s.width / 2, s.height / 2);
                tile->addChild(flash, 10);
                // The flash removes itself after its animation, or at once when there is none to
                // play. The next leg does not wait for it.
                if (auto ani = animgr::getCurAni())
                    flash->runAction(host::Sequence::create(host::Animate::create(ani), host::RemoveSelf::create()));
                else
                    flash->removeFromParent();
            }
        }
        tile->playLeg(index + 1);
    });
    pExpLoadingBar->runAction(host::Sequence::create(grow, next));
}

void fellowGrid::addClickEvent() {
    setTouchEnabled(true);
    // Captured by value, so the listener does not depend on the tile's later state.
    int id = static_cast<int>(roleId_);
    addTouchEventListener([id](host::ui::Widget* w, host::ui::TouchEventType type) {
        itemInfo::followPress(w, type, g_ItemInfo_Type_Fellow, id);
    });
}

void fellowGrid::grayGrid() {
    if (auto frame = dynamic_cast<host::Sprite*>(getRenderer())) tool::spriteToGray(frame);
    tool::spriteToGray(dynamic_cast<host::Sprite*>(getChildByTag(g_Fellow_Grid_IconSpTag).get()));
    // Tags without a star pass a null pointer to spriteToGray. Stars made after this call are in
    // colour again, so gray the tile after its stars are set.
    for (int i = 1; i <= g_Max_Fellow_Star; ++i)
        tool::spriteToGray(dynamic_cast<host::Sprite*>(getChildByTag(g_Fellow_Grid_StarView_Tag + i).get()));
}

// The pointers are borrowed from the tile and end with the next SetStarView or setRole that
// replaces those stars.
std::vector<host::Sprite*> fellowGrid::stars() const {
    std::vector<host::Sprite*> out;
    for (int i = 1; i <= g_Max_Fellow_Star; ++i)
        if (auto s = dynamic_cast<host::Sprite*>(getChildByTag(g_Fellow_Grid_StarView_Tag + i).get())) out.push_back(s);
    return out;
}
