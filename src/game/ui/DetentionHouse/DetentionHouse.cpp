/*
 * Draws the two floors as one draggable map and keeps it in step with the records held by
 * detentionHouseMgr. The constructor builds the widgets and draws the rooms when the information
 * is already there; otherwise onEnter asks for it and the reply draws them. drawRooms rebuilds the
 * map from the reward table and the floor records, filling placed_ and figures_, which clearMap
 * empties together. Between rebuilds, unlockRoom and openChest change single rooms in place. A
 * reply may arrive after the screen has gone, so each callback hands it to the manager first and
 * touches the layer only after checking its weak handle.
 */
#include "game/ui/DetentionHouse/DetentionHouse.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/common/eventArgs.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/shopTypes.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"
#include "game/ui/DetentionHouse/DetentionHouseView.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {
using host::ui::TextureResType;
constexpr const char* kNothing = "Image/nothing.png";
constexpr const char* kArrow = "ui_vnjd_jttb.png";
constexpr float kRetrySeconds = 1;

const char* skeletonOf(int floor) {
    return floor == 1 ? "Image/Game/DetentionHouse/Kaltor.json" : "Image/Game/DetentionHouse/Grell.json";
}
const char* atlasOf(int floor) {
    return floor == 1 ? "Image/Game/DetentionHouse/Kaltor.atlas" : "Image/Game/DetentionHouse/Grell.atlas";
}
const char* beatenOf(int floor) { return floor == 1 ? "ui_baoza_kaltor.png" : "ui_baoza_grell.png"; }
// Lift of a beaten sprite above the place of the living figure. drawRooms and unlockRoom both add
// it, so a room turned in place stands where a full redraw would put it.
float beatenRise(int floor) { return floor == 1 ? 35.0f : 20.0f; }
}  // namespace

detentionHouseLayer::detentionHouseLayer() {
    setName("detentionHouseLayer");
    buildView();
    // Every touch no widget takes is the map's: it begins a drag there and nothing below reacts.
    registerScriptTouchHandler(
        [this](host::TouchPhase phase, host::Vec2 p) {
            if (phase == host::TouchPhase::Began) {
                // A touch that starts on a top bar button is declined, so it begins no drag.
                if (stackedTouch::onTopBarButton(p)) return false;
                lastTouch_ = p;
                return true;
            }
            if (phase == host::TouchPhase::Moved && map_) {
                // Each step is measured from the previous touch point, not from the start of the
                // drag. A refused step leaves the map where it is, yet lastTouch_ still moves on,
                // so dragging back takes effect at once.
                if (auto x = detentionView::dragTo(map_->getPositionX(), p.x - lastTouch_.x,
                                                   kit::visibleArea().size.width, mapWidth_))
                    map_->setPositionX(*x);
                lastTouch_ = p;
            }
            return true;
        },
        LayerPriority::NORMAL_UI_PRIORITY, true);
    setTouchEnabled(true);
    if (detentionHouseMgr::isGetDetentionInfo()) {
        drawRooms();
        refreshLeftTimes();
    }
}

void detentionHouseLayer::buildView() {
    auto area = kit::visibleArea();
    group_ = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    addChild(group_);
    map_ = host::ui::ImageView::create(kBackground);
    map_->setTag(kMapTag);
    map_->setPosition(area.centre());
    group_->addWidget(map_);
    root_ = kit::readableCaptions(kit::addCentredLayout(*group_, kLayoutFile));
    // A button the layout lacks is logged and skipped, and the others still get their actions.
    auto wire = [this](int tag, std::function<void()> fn) {
        if (!onTap(tag, std::move(fn))) Log::error("detentionHouseLayer: layout lacks a button", kLayoutFile, tag);
    };
    wire(kRulesTag, [] { smgr::openScreen(g_common_ui_detention_rule); });
    wire(kShopTag, [] {
        // The shop screen is opened without an argument, so its type has to be set beforehand.
        shopMgr::setShopType(g_ShopType_Detention);
        smgr::openScreen(g_common_ui_shop);
    });
    wire(kResetTag, [this] { resetHouse(); });
    smgr::setTopMenuVisible(true);
}

void detentionHouseLayer::onEnter() {
    host::Layer::onEnter();
    // The handler captures this, so it lives only from here to onExit, which unregisters it. The
    // event carries the floor first and the room second.
    eventmgr::registerEvent(g_Event_Detention_Unlock, this, [this](const EventArgs& args) {
        unlockRoom(eventArg<int>(args, 0), eventArg<int>(args, 1));
    });
    topMenu::SetRoleDataVisible(false);
    if (!detentionHouseMgr::isGetDetentionInfo()) requestInfo(false, 1);
}

void detentionHouseLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Detention_Unlock, this);
    topMenu::SetRoleDataVisible(true);
    // The formation type is shared by the whole game, so it goes back to the normal one when the
    // house is left.
    player::setFormationType(g_Formation_Type_Normal);
    host::Layer::onExit();
}

// Asks for the house's state and redraws from it. With afterReset the success message waits until
// the new map is drawn, and a failure is tried again; without it a failure leaves the screen as it
// was. attempt counts from 1.
void detentionHouseLayer::requestInfo(bool afterReset, int attempt) {
    detentionHouseMgr::requestDetentionInfo([this, afterReset, attempt, alive = weak()](const std::string& reply) {
        bool ok = detentionHouseMgr::processDetentionInfo(reply);
        if (alive.expired()) return;
        if (ok) {
            drawRooms();
            refreshLeftTimes();
            if (afterReset) smgr::OpenPopBar("重置成功");
            return;
        }
        if (!afterReset) return;
        // The reset went through but the new map did not come: the old one is gone, and the map is
        // asked for again a few times before it is left empty for the next opening to ask.
        clearMap();
        // With kInfoAttempts at 3, failures of attempts 1 and 2 each schedule another request one
        // second later, and a failure of attempt 3 ends the series.
        if (attempt < kInfoAttempts)
            runAction(host::Sequence::create(host::DelayTime::create(kRetrySeconds),
                                             host::CallFunc::create([this, attempt, alive] {
                                                 if (!alive.expired()) requestInfo(true, attempt + 1);
                                             })));
    });
}

// Both kinds of figure are anchored at the middle of their feet, so one can replace the other at
// the same x. The tag is the room's, by which unlockRoom finds the figure in figures_.
host::NodePtr detentionHouseLayer::makeFigure(int floor, bool beaten, int tag) {
    host::NodePtr figure;
    if (beaten) {
        auto sprite = host::Sprite::createWithSpriteFrameName(beatenOf(floor));
        sprite->setAnchorPoint({0.5f, 0});
        figure = sprite;
    } else {
        auto skeleton = host::SkeletonAnimation::createWithFile(skeletonOf(floor), atlasOf(floor), 1);
        skeleton->setAnchorPoint({0.5f, 0});
        skeleton->setAnimation(0, "daiji", true);
        figure = skeleton;
    }
    figure->setTag(tag);
    return figure;
}

// Puts the floor's chest into a room widget at x. A room without a reward row gets none. The
// chest's tag tells only the floor, so it has to be looked up inside its own room widget, as
// openChest does.
void detentionHouseLayer::addChest(host::ui::Widget& room, int floor, int roomNumber, float x) {
    auto row = detentionHouseMgr::getRewardInfo(floor, roomNumber);
    if (!row) return;
    auto chest = host::Sprite::createWithSpriteFrameName((*row)[DB_detetion_reward::col::box_res].toText());
    chest->setTag(detentionView::chestTag(floor));
    chest->setAnchorPoint({0.5f, 0});
    chest->setPosition(x, 50);
    auto arrow = host::Sprite::createWithSpriteFrameName(kArrow);
    arrow->setTag(kArrowTag);
    arrow->setAnchorPoint({0.5f, 0});
    arrow->setPosition(chest->getContentSize().width / 2, chest->getContentSize().height + 35);
    // The two moves cancel out, so the endless bobbing never drifts. The arrow is a child of the
    // chest and goes when the chest is removed.
    arrow->runAction(host::RepeatForever::create(
        host::Sequence::create(host::MoveBy::create(0.66f, {0, 10}), host::MoveBy::create(0.66f, {0, -10}))));
    chest->addChild(arrow);
    room.addChild(chest, 10);
}

void detentionHouseLayer::clearMap() {
    // Only what the map was given: the background's own image stays.
    for (auto& n : placed_) n->removeFromParent();
    // The figures are children of the room widgets just removed, so here only the references to
    // them are dropped.
    placed_.clear();
    figures_.clear();
}

// Rebuilds the map from nothing, so it can be called again after new information. Rooms up to the
// record's roomId are beaten. With roomId 3 and rewardId 2, rooms 1 to 3 show the beaten sprite,
// room 3 also shows the chest, and room 4 onwards shows living enemies. A floor without a record
// draws no rooms.
void detentionHouseLayer::drawRooms() {
    clearMap();
    auto rooms = detentionView::rooms();
    for (const auto& r : rooms) {
        const auto* rec = detentionHouseMgr::getFloorListById(r.floor);
        if (!rec) continue;
        // This image serves as the room's tap area; the figure stands at x 55, the middle of its
        // 110 width.
        auto widget = host::ui::ImageView::create(kNothing);
        widget->setScale9Enabled(true);
        widget->setContentSize({110, 150});
        widget->setAnchorPoint({0.5f, 0});
        widget->setPosition(r.position);
        widget->setTag(r.tag);
        // Figure and widget share one tag without a clash, because roomWidget searches only the
        // map's direct children and the figure sits one level deeper.
        auto figure = makeFigure(r.floor, r.room <= rec->roomId, r.tag);
        figure->setPosition(55, r.room <= rec->roomId ? beatenRise(r.floor) : 0);
        widget->addChild(figure);
        figures_.push_back(figure);
        if (detentionView::chestWaits(*rec, r.room)) {
            addChest(*widget, r.floor, r.room, 55);
            widget->setContentSize({100, 120});
        }
        // The tap handler outlives the local room list, so it keeps its own copies of the numbers.
        int floor = r.floor, room = r.room;
        kit::pressable(widget, [this, floor, room] { tapRoom(floor, room); });
        map_->addChild(widget, 1);
        placed_.push_back(widget);
    }
    // Further pages of the background behind the first, for the rooms beyond the screen.
    auto size = map_->getContentSize();
    for (int i = 1; i <= detentionView::extraPages(rooms); ++i) {
        auto page = host::ui::ImageView::create(kBackground);
        page->setTag(kMapTag + i);
        // Children are placed from the map's lower left corner, where the first image covers 0 to
        // one width. Page 1 is therefore centred at one and a half widths and continues it without
        // a gap; order -1 keeps it under the rooms.
        page->setPosition(float(i) * size.width + size.width / 2, size.height / 2);
        map_->addChild(page, -1);
        placed_.push_back(page);
    }
    // Until this is set the width is 0 and dragTo refuses every step, so an undrawn map cannot be
    // dragged.
    mapWidth_ = detentionView::mapWidth(rooms);
}

void detentionHouseLayer::refreshLeftTimes() {
    if (auto label = widget<host::ui::Text>(kLeftTimesTag))
        label->setString(detentionView::leftTimesText(detentionHouseMgr::getLeftClearTimes()));
}

// The cast also turns a missing child into null, which callers must expect for a room that was not
// drawn.
host::ui::Widget* detentionHouseLayer::roomWidget(int floor, int room) const {
    return dynamic_cast<host::ui::Widget*>(map_->getChildByTag(detentionView::roomTag(floor, room)).get());
}

// Judges the tap by the floor's record as it is now, not as it was when the room was drawn, so a
// chest opened or a room won since then counts without a redraw.
void detentionHouseLayer::tapRoom(int floor, int room) {
    const auto* rec = detentionHouseMgr::getFloorListById(floor);
    if (!rec) return;
    switch (detentionView::tapRoom(*rec, room)) {
        case detentionView::Tap::ClearEarlierFirst: return smgr::OpenPopBar("请先通过前面的关卡");
        case detentionView::Tap::OpenChestFirst: return smgr::OpenPopBar("请先打开宝箱");
        case detentionView::Tap::OpenChest: return openChest(floor, rec->roomId);
        case detentionView::Tap::Preview: return smgr::openScreen(g_common_ui_detention_enemy, floor, room);
        case detentionView::Tap::Nothing: return;
    }
}

void detentionHouseLayer::openChest(int floor, int room) {
    // While an enemy is blowing up its chest is not there yet, so no reward is asked for.
    if (busy_) return;
    detentionHouseMgr::requestDetentionGetReward(
        [this, floor, room, alive = weak()](const std::string& reply) {
            if (!detentionHouseMgr::processDetentionGetReward(reply)) return;
            // The count is raised before the alive check, so the opened chest is remembered even
            // when the screen closed during the request.
            detentionHouseMgr::addFloorRewardCount(floor);
            if (alive.expired()) return;
            if (auto* w = roomWidget(floor, room)) w->removeChildByTag(detentionView::chestTag(floor));
        },
        floor, room);
}

// With no resets left the consume guide opens instead. Otherwise two requests run in turn: the
// reset itself, then the new information, which is asked for only once the reset has been
// accepted.
void detentionHouseLayer::resetHouse() {
    if (detentionHouseMgr::getLeftClearTimes() <= 0)
        return smgr::openScreen(g_common_ui_consume_guide, g_Detention_ResetTimes);
    detentionHouseMgr::requestDetentionClearTimesInfo([this, alive = weak()](const std::string& reply) {
        if (!detentionHouseMgr::processDetentionClearTimesInfo(reply)) return;
        if (alive.expired()) return;
        requestInfo(true, 1);
    });
}

// Turns one room from living to beaten without redrawing the map. A room that is not drawn is
// ignored. The flash plays on the living figure and, at its end, swap puts the beaten sprite and
// the chest in place.
void detentionHouseLayer::unlockRoom(int floor, int room) {
    int tag = detentionView::roomTag(floor, room);
    auto it =
        std::find_if(figures_.begin(), figures_.end(), [tag](const host::NodePtr& f) { return f->getTag() == tag; });
    if (it == figures_.end()) return;
    host::NodePtr live = *it;
    auto* widget = roomWidget(floor, room);
    if (!widget) return;
    std::size_t index = std::size_t(it - figures_.begin());
    // The callback hangs on an action of a child of this figure; a strong reference there would
    // make the figure keep itself alive.
    std::weak_ptr<host::Node> weakLive = live;
    auto swap = [this, floor, room, tag, index, weakLive, alive = weak()] {
        if (alive.expired()) return;
        auto figure = weakLive.lock();
        auto* w = roomWidget(floor, room);
        // Cleared ahead of the checks, so chests can be opened again even if the swap has nothing
        // left to do.
        busy_ = false;
        // If the map was redrawn meanwhile, this slot holds another figure or none, and the new
        // drawing is left alone.
        if (!figure || !w || index >= figures_.size() || figures_[index] != figure) return;
        host::Vec2 at = figure->getPosition();
        figure->removeFromParent();
        auto beaten = makeFigure(floor, true, tag);
        // A living figure stands at y 0, so a floor 1 room's sprite lands at 35, just as drawRooms
        // places it.
        beaten->setPosition(at.x, at.y + beatenRise(floor));
        figures_[index] = beaten;
        w->addChild(beaten);
        addChest(*w, floor, room, at.x);
    };
    auto flash = animgr::getAnimationById(kUnlockAnimation, false);
    auto ani = flash ? animgr::getCurAni() : nullptr;
    if (!flash || !ani) {
        // Without its animation the room turns at once, so the chest can be opened.
        swap();
        return;
    }
    flash->setPosition(0, 100);
    live->addChild(flash);
    // Held from here until swap runs; openChest refuses during that time.
    busy_ = true;
    flash->runAction(host::Sequence::create(host::Animate::create(ani), host::CallFunc::create(swap)));
}
