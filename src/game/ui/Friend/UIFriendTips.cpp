/*
 * Shows one friend's detail in a pop-up and offers a battle and the deletion. The constructor asks
 * friendMgr for the detail with both buttons disabled unless it is already held; the reply draws
 * the card and enables them. The deletion is not done here: after the player confirms, an event
 * carries the id to the friends screen, which sends the request. A touch that ends outside the
 * controls closes the pop-up.
 */
#include "game/ui/Friend/UIFriendTips.h"

#include <any>
#include <functional>
#include <string>

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/dungeonDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/fight/fightManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/Friend/FriendView.h"
#include "game/ui/Friend/FriendWidgets.h"
#include "game/ui/kit/FitLabel.h"
#include "host/LabelBMFont.h"

namespace {

constexpr const char* kRankFont = "fonts/arenaMyRankNum.fnt";
constexpr const char* kFightFont = "fonts/arenaFightCapacityNum.fnt";
constexpr float kTileSize = 116;

// Replaces the number in a holder with a new bitmap-font label. The old label is removed before
// the new one is added because both carry the same tag. A missing holder is skipped.
void setValue(const host::ui::WidgetPtr& holder, const std::string& text, const char* font) {
    if (!holder) return;
    auto size = holder->getContentSize();
    auto label = host::LabelBMFont::create(text, font);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0, size.height / 2);
    label->setTag(friendTips::kValueTag);
    holder->removeChildByTag(friendTips::kValueTag);
    holder->addChild(label);
    kit::fitLabel(*label, {size.width, size.height});
}

}  // namespace

friendTips::friendTips(std::int64_t friendId) : friendId_(friendId) {
    setName("friendTips");
    friendWidgets::loadSheets();
    showPopUp(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY);
    onTap(kBattleTag, [this] { battle(); });
    onTap(kDeleteTag, [this] { askDelete(); });
    enableActions();
    // A touch that no control takes closes the pop-up as it ends; the top bar's buttons stay reachable.
    auto shut = guarded([] { smgr::closeUILayerByLayerId(g_common_ui_friend_detail); });
    // Every phase returns true, so the pop-up claims the whole touch, while only its end can close
    // anything.
    registerScriptTouchHandler(
        [this, shut](host::TouchPhase phase, host::Vec2 at) {
            if (phase != host::TouchPhase::Ended || stackedTouch::onTopBarButton(at)) return true;
            // A touch ending on either button is left to that button and does not also close the
            // pop-up.
            for (int tag : {kBattleTag, kDeleteTag})
                if (auto b = widget(tag); b && b->acceptsTouchAt(at)) return true;
            shut();
            return true;
        },
        LayerPriority::NORMAL_UI_PRIORITY, true);
    setTouchEnabled(true);
    smgr::setTopMenuVisible(true);
    friendMgr::requestFriendDetail(friendId_, guarded([this] {
                                       draw();
                                       enableActions();
                                   }));
}

// Asks by this pop-up's own id, so a detail still held from another friend does not enable the
// buttons.
bool friendTips::loaded() const { return friendView::detailOf(friendId_); }

void friendTips::enableActions() {
    // Before this friend's detail the battle has no team to fight and the deletion nothing to name.
    for (int tag : {kBattleTag, kDeleteTag})
        if (auto b = widget(tag)) {
            b->setTouchEnabled(loaded());
            b->setBright(loaded());
        }
}

void friendTips::draw() {
    const FriendDetailRecord* d = friendMgr::getCurFriendDetail();
    if (!d || !root_) return;
    friendWidgets::fillPerson(root_, d->headId, d->lvl, d->name, d->vipLvl, friendWidgets::LevelAt::LowerRight);
    setValue(widget(kRankTag), std::to_string(d->rank), kRankFont);
    setValue(widget(kFightTag), std::to_string(d->fightCap), kFightFont);
    auto area = widget(kHeroAreaTag);
    if (!area) return;
    // Emptied first, so a second draw does not lay new tiles over the old ones.
    area->removeAllChildren();
    // A tile is 116 * 0.8 = 92.8 wide on screen. The first is centred at x 46.4 and the next,
    // after the gap of 10, at 149.2.
    float x = 0, h = area->getContentSize().height, w = kTileSize * kTileScale;
    for (const RemoteFellowRecord& hero : d->careerList) {
        auto tile = fellowGrid::create(hero.id, g_Role_Type_UnCallFellow, true);
        tile->SetLevelView(hero.careerLvl);
        tile->SetStarView(hero.star);
        // The hero's quality is the key of an evolution row, and that row's own quality column
        // picks the background. Without such a row the tile keeps the background it was created
        // with.
        if (auto evo = DB_evolution::getDataById(hero.quality))
            tile->SetGridBgWithFellowQuilty(int((*evo)[DB_evolution::col::quality].integer()));
        tile->setScale(kTileScale);
        tile->setPosition(x + w / 2, h / 2);
        area->addChild(tile);
        x += w + kTileGap;
    }
}

void friendTips::battle() {
    if (!loaded()) return;
    dungeonMgr::setDungeonType(g_Dungeon_Type_Friend);
    // On failure the method ends before any scene change, and the pop-up stays open.
    if (!fightMgr::InitFightInfo()) return;
    smgr::setNextSceneId(g_scene_type_fight);
    smgr::changeScene();
    smgr::closeUILayerByLayerId(g_common_ui_friend_detail);
}

void friendTips::askDelete() {
    const FriendDetailRecord* d = friendMgr::getCurFriendDetail();
    if (!loaded() || !d) return;
    // Copied out because the record belongs to friendMgr and may be replaced while the question is
    // open.
    std::int64_t id = d->id;
    // The confirmation sends the id as std::int64_t, the type the friends screen reads from the
    // event, and then closes the pop-up. Until it is confirmed, nothing is sent.
    smgr::openScreen(g_common_ui_dialog, std::string(friendView::kDeleteTitle), friendView::deleteText(d->name),
                     std::function<void()>(guarded([id] {
                         eventmgr::dispatchEvent(g_Event_Firend_Delete, 0, std::any(id));
                         smgr::closeUILayerByLayerId(g_common_ui_friend_detail);
                     })),
                     false);
}
