/*
 * Previews the enemy team and the rewards of one detention room and leads on to the team setup.
 * The constructor records the room, formation, battle list and dungeon type in the managers and
 * the player, then shows the layout. The first onEnter requests the enemy's data, and its reply
 * fills the panels through drawEnemy. The drawing methods clear their own earlier parts first, so
 * they can run again.
 */
#include "game/ui/DetentionHouse/DetentionEnemy.h"

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/dungeonDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/DetentionHouse/DetentionHouseView.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/LabelBMFont.h"

namespace {
// The tiles drawn into a panel before; the panel's own parts stay.
void removeTiles(host::Node& panel) {
    // Works on a copy of the list, because removing a child changes the panel's own list during
    // the loop.
    auto children = panel.getChildren();
    for (auto& c : children)
        if (c->getTag() >= detentionEnemyLayer::kTileBase && c->getTag() < detentionEnemyLayer::kCountTag)
            c->removeFromParent();
}
}  // namespace

// The floor and room are put into shared state here, because the challenge button opens the team
// setup without passing either along.
detentionEnemyLayer::detentionEnemyLayer(int floor, int room) : floor_(floor), room_(room) {
    setName("detentionEnemyLayer");
    detentionHouseMgr::setCurRoomInfo(floor, room);
    // Any floor other than 1 takes the second floor's formation.
    player::setFormationType(floor == 1 ? g_Formation_Type_DetentionF1 : g_Formation_Type_DetentionF2);
    // The floor's battle list as the last fight there left it; a reset leaves it empty.
    if (detentionHouseMgr::getFloorListById(floor))
        player::initDetentionBattleIdList(floor, detentionHouseMgr::readFloorBattleList(floor));
    dungeonMgr::setDungeonType(g_Dungeon_Type_Detention);
    kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY));
    if (auto challenge = widget(kChallengeTag)) {
        // The handler captures nothing, so it does not depend on the layer it has just closed when
        // it opens the next screen.
        kit::pressable(challenge, [] {
            smgr::closeCurUILayer();
            smgr::openScreen(g_common_ui_team_config);
        });
    } else {
        Log::error("detentionEnemyLayer: layout lacks its challenge button", kLayoutFile);
    }
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
}

void detentionEnemyLayer::onEnter() {
    host::Layer::onEnter();
    // Asked once the preview stands in the scene, so that the reply finds it through a weak reference.
    if (asked_) return;
    // Set before the request goes out, so entering the scene again sends no second one.
    asked_ = true;
    detentionHouseMgr::requestDetentionEnemyInfo(
        [this, alive = weak()](const std::string& reply) {
            // The reply is processed even if the preview has gone, so the manager still gets the
            // data; this is used only after the weak reference shows the layer is alive.
            if (!detentionHouseMgr::processDetentionEnemyInfo(reply)) return;
            if (!alive.expired()) drawEnemy();
        },
        floor_, room_);
}

host::ui::Widget* detentionEnemyLayer::panel(int tag) const { return widget(tag).get(); }

// The fight cap and the rewards need the room's reward row, while the team is drawn with or
// without it.
void detentionEnemyLayer::drawEnemy() {
    if (detentionHouseMgr::getRewardInfo(floor_, room_)) {
        if (auto* cap = panel(kFightCapPanelTag)) {
            // Takes away the label of an earlier drawing, which would otherwise stay beneath the
            // new one.
            cap->removeChildByTag(kFightCapTag);
            auto label =
                host::LabelBMFont::create(std::to_string(detentionHouseMgr::getSuggestFightCap()), kFightCapFont);
            // Anchored at its left edge, so a longer number grows away from the panel.
            label->setAnchorPoint({0, 0.5f});
            label->setTag(kFightCapTag);
            // 5 points right of the panel's right edge.
            label->setPosition(cap->getContentSize().width + 5, cap->getContentSize().height / 2);
            cap->addChild(label);
        }
        drawRewards();
    }
    drawTeam();
}

void detentionEnemyLayer::drawTeam() {
    auto* team = panel(kTeamPanelTag);
    if (!team) return;
    removeTiles(*team);
    const auto& enemy = detentionHouseMgr::getEnemyInfo();
    host::Size ps = team->getContentSize();
    auto place = [&](const std::shared_ptr<fellowGrid>& tile, int i) {
        tile->setScale(0.78f);
        tile->setTag(kTileBase + i);
        // The tile's width and the panel's go to teamTileX, whose result is an offset from the
        // panel's centre.
        float w = tile->getContentSize().width;
        tile->setPosition(ps.width / 2 + detentionView::teamTileX(i, w, ps.width), ps.height / 2);
        team->addChild(tile);
    };
    // Every member shows, the fallen too: only the battle leaves them out.
    int i = 0;
    // A robot's team is a plain list of monster ids in which 0 marks an empty place. The index
    // rises only for a real id, so 5, 0, 7 fill positions 1 and 2 without a gap.
    if (enemy.isRobot == 1) {
        for (auto id : enemy.monsterList)
            if (id != 0) place(fellowGrid::create(id, g_Role_Type_Monster), ++i);
        return;
    }
    for (const auto& r : enemy.careerList) {
        auto tile = fellowGrid::create(r.id, g_Role_Type_UnCallFellow, true);
        tile->SetLevelView(r.careerLvl);
        tile->SetStarView(r.star);
        // The member's quality is a row id in the evolution table, and that row holds the quality
        // the background needs; with no such row the tile keeps the background it was created
        // with.
        if (auto evo = DB_evolution::getDataById(r.quality))
            tile->SetGridBgWithFellowQuilty(int((*evo)[DB_evolution::col::quality].integer()));
        place(tile, ++i);
    }
}

void detentionEnemyLayer::drawRewards() {
    auto* rewards = panel(kRewardPanelTag);
    auto row = detentionHouseMgr::getRewardInfo(floor_, room_);
    // Looked up again here, so the method is sound on its own: without a panel or a row it leaves
    // everything as it was.
    if (!rewards || !row) return;
    removeTiles(*rewards);
    host::Size ps = rewards->getContentSize();
    int i = 0;
    for (const auto& e : detentionView::rewardEntries((*row)[DB_detetion_reward::col::reward_c].toText())) {
        auto tile = bagGrid::create(DB_item::getDataById(e.itemId));
        // Raised before use, so positions count from 1 as in drawTeam.
        ++i;
        host::Size ts = tile->getContentSize();
        // Tags from kTileBase up are how removeTiles recognises these tiles at the next drawing,
        // so they must stay below kCountTag.
        tile->setTag(kTileBase + i);
        tile->setPosition(ps.width / 2 + detentionView::rewardTileX(i, ts.width, ps.width), ps.height / 2);
        // The count as the table writes it ("?" too), in the tile's lower right corner.
        auto count = host::LabelBMFont::create(e.count, kCountFont);
        // Anchored at its right edge, so a longer count grows leftwards and its end stays 11
        // points from the tile's right side.
        count->setAnchorPoint({1, 0.5f});
        count->setScale(bagGrid::kCountScale);
        count->setPosition(ts.width - 11, 12);
        // This tag lies just outside the range removeTiles clears; the count is the tile's child
        // and goes away with it.
        count->setTag(kCountTag);
        tile->addChild(count, 100);
        rewards->addChild(tile);
    }
}
