/*
 * Runs the arena's main screen: the own team with its fight value, rank and rewards, up to three
 * opponents, the cooldown, and the buttons that open other screens or start a battle. The first
 * entry requests the arena info and the opponents; the replies fill arenaMgr, and the widgets are
 * drawn from there. A challenge made while opponents are awaited is kept in pending_ and taken up
 * by their reply. Formation type and dungeon type are state shared with other screens, so they are
 * set to the arena again before a battle.
 */
#include "game/ui/Arena/ArenaUI.h"

#include <any>
#include <vector>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/define/shopTypes.h"
#include "game/fight/fightManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"
#include "game/ui/Arena/ArenaView.h"
#include "game/ui/Arena/ArenaWidgets.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ImageView.h"

namespace {
constexpr float kTileScale = 0.8f, kTileGap = 15, kTileSize = 116;
constexpr const char* kTickKey = "arenaCountdown";
}  // namespace

arenaLayer::arenaLayer() {
    setName("arenaLayer");
    // The current formation is held by player, not by this layer; onExit sets it back to the
    // normal one.
    player::setFormationType(g_Formation_Type_Arena);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Arena);
    buildTree();
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
}

void arenaLayer::buildTree() {
    arenaWidgets::loadSheet();
    addChild(kit::backdrop(kBackground), -10);
    showLayout(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY);
    // One handler serves the whole range of tags and onButton tells them apart. A lacking button
    // is logged and the others still get their handler.
    for (int tag = kTeamTag; tag <= kClearTag; ++tag)
        if (!onTap(tag, [this, tag] { onButton(tag); })) Log::warn("arenaLayer: layout lacks button", tag);
    // Nothing stands in the panels until the opponents arrive.
    for (int i = 1; i <= 3; ++i)
        if (auto panel = widget(kPanelBase + i)) panel->setVisible(false);
    drawCountdown();
}

void arenaLayer::onEnter() {
    host::Layer::onEnter();
    // The handlers capture this, so they are registered on each entry and taken off again in
    // onExit.
    eventmgr::registerEvent(g_Event_Refresh_Arena, this, [this](const EventArgs&) {
        // Only a note that a reward is due; the dialog waits for g_Event_CloseFightLayer.
        rewardPending_ = true;
        requestArenaInfo();
        doRefrashEnemy();
    });
    eventmgr::registerEvent(g_Event_Refresh_Arena_TeamHead, this, [this](const EventArgs&) { saveArenaTeam(); });
    eventmgr::registerEvent(g_Event_CloseFightLayer, this, [this](const EventArgs&) {
        // The diamonds of the last accepted result, once, when the battle layers have gone.
        if (!rewardPending_) return;
        // Cleared before the list is looked at, so a second close event shows nothing, even after
        // an empty list.
        rewardPending_ = false;
        const auto& rewards = arenaMgr::getExtraRewardList();
        if (!rewards.empty())
            smgr::openScreen(g_common_ui_confirm_item_dialog, std::vector<RewardEntry>(rewards),
                             std::function<void()>());
    });
    // An interval of 0 calls tick on each frame; tick itself gathers the time up to a second.
    schedule([this](float dt) { tick(dt); }, 0, kTickKey);
    // Handlers and timer are needed on each entry, the two requests on the first one only.
    if (entered_) return;
    entered_ = true;
    requestArenaInfo();
    doRefrashEnemy();
}

void arenaLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Refresh_Arena, this);
    eventmgr::unregisterEvent(g_Event_Refresh_Arena_TeamHead, this);
    eventmgr::unregisterEvent(g_Event_CloseFightLayer, this);
    eventmgr::dispatchEvent(g_Event_Special_Dungeon_Notify, 0);
    unschedule(kTickKey);
    seconds_ = 0;
    running_ = false;
    // Drops a waiting challenge, so an opponents' reply that comes after the exit cannot start a
    // battle.
    pending_ = 0;
    player::setFormationType(g_Formation_Type_Normal);
    host::Layer::onExit();
}

void arenaLayer::requestArenaInfo() {
    arenaMgr::requestArenaInfo([self = weakSelf<arenaLayer>()](const std::string& reply) {
        // arenaMgr takes in the reply whether or not the layer still exists; only the drawing
        // needs the layer.
        if (!arenaMgr::processArenaInfo(reply)) return;
        if (auto s = self.lock()) s->resetArenaInfo();
    });
}

void arenaLayer::resetArenaInfo() {
    if (!root_) return;
    // Runs before the sum below because it also makes the arena formation current, and the sum
    // walks the battle list by index.
    drawTeam();
    int fightValue = 0;
    for (int i = 1; i <= player::getFellowBattleListCount(); ++i)
        fightValue += attrMgr::getFightValueByFellow(player::getFellowByIndex(i));
    setValue(kFightValueTag, std::to_string(fightValue));
    setValue(kMyRankTag, std::to_string(arenaMgr::getMyRank()));
    setValue(kFreeTag, arenaView::freeChallengesText());
    auto rewards = arenaMgr::getRewardInfoByRank(arenaMgr::getMyRank());
    for (int k = 1; k <= 3; ++k) {
        auto slot = widget(kRewardBase + k);
        if (!slot) continue;
        // The slots fill from the first: a rank with one reward shows slot 1 and hides 2 and 3.
        bool has = std::size_t(k) <= rewards.size();
        slot->setVisible(has);
        if (!has) continue;
        auto id = tables::Cell(rewards[std::size_t(k) - 1].id).toNumber();
        arenaWidgets::setItemIcon(host::ui::seekWidgetByTag(slot, kRewardIconTag), id ? std::int64_t(*id) : 0);
        // The text may use the room from its own x to the slot's right edge less 4: a slot 120
        // wide with the count at 50 leaves 66.
        if (auto count = host::ui::seekWidgetByTag(slot, kRewardCountTag))
            kit::setFittingText(*count, rewards[std::size_t(k) - 1].count,
                                {slot->getContentSize().width - count->getPositionX() - 4, 0});
    }
    seconds_ = arenaView::countdownSeconds();
    running_ = seconds_ > 0;
    // Time gathered before this point must not shorten the first second of the new countdown.
    accumulator_ = 0;
    drawCountdown();
}

void arenaLayer::setValue(int holderTag, const std::string& text) {
    if (auto holder = widget(holderTag)) arenaWidgets::setText(holder, kValueTag, text);
}

void arenaLayer::drawTeam() {
    auto strip = widget(kStripTag);
    if (!strip) return;
    // Emptied first, since the team is drawn again after each info reply and each team change.
    strip->removeAllChildren();
    player::setFormationType(g_Formation_Type_Arena);
    float x = 0, h = strip->getContentSize().height;
    int count = player::getBattleListCountByType(g_Formation_Type_Arena);
    for (int i = 1; i <= count; ++i) {
        auto hero = player::getFellowByIndex(i);
        // A place without a hero leaves no hole, because x moves on only after a tile has been
        // added.
        if (!hero) continue;
        auto tile = fellowGrid::create(hero->getFellowId(), g_Role_Type_Fellow);
        tile->setScale(kTileScale);
        // 116 * 0.8 = 92.8, so with the gap of 15 the second tile begins at 107.8.
        float w = kTileSize * kTileScale;
        tile->setPosition(x + w / 2, h / 2);
        tile->setTag(i);
        strip->addChild(tile);
        x += w + kTileGap;
    }
}

void arenaLayer::drawCountdown() {
    if (!root_) return;
    setValue(kCountdownTag, arenaView::countdownText(seconds_));
    if (auto text = widget(kCountdownTag)) text->setVisible(seconds_ > 0);
    // The clear and the refresh button exclude each other: running_ shows the first, its opposite
    // the second.
    kit::setShown(widget(kClearTag), running_);
    kit::setShown(widget(kRefreshTag), !running_);
}

void arenaLayer::tick(float dt) {
    accumulator_ += dt;
    // The frame times add up until a full second is reached; until then nothing is redrawn.
    if (!running_ || accumulator_ < 1.0f) return;
    accumulator_ = 0;
    // From 2 seconds the first step shows 1. The second reaches 0 and ends the countdown, and the
    // redraw below swaps the clear button for the refresh button.
    if (--seconds_ <= 0) {
        seconds_ = 0;
        running_ = false;
    }
    drawCountdown();
}

void arenaLayer::doRefrashEnemy() {
    // Tells challenge that a reply is on its way, so it waits for that one and sends no second
    // request.
    enemiesAsked_ = true;
    arenaMgr::requestRefreshEnemy([self = weakSelf<arenaLayer>()](const std::string& reply) {
        bool ok = arenaMgr::processRefreshEnemy(reply);
        auto s = self.lock();
        if (!s) return;
        s->enemiesAsked_ = false;
        int waiting = s->pending_;
        // Taken out and cleared before the challenge runs, as challenge sets pending_ anew if it
        // has to wait again.
        s->pending_ = 0;
        // A refused reply has shown its message; the challenge that waited for it stops there.
        if (!ok) return;
        // The opponents are drawn before the guide, whose mask is placed around a widget of this
        // screen.
        s->drawEnemies();
        s->doGuide();
        if (waiting) s->challenge(waiting);
    });
}

void arenaLayer::drawEnemies() {
    if (!root_) return;
    const auto& enemies = arenaMgr::getEnemyList();
    for (int i = 1; i <= 3; ++i) {
        auto panel = widget(kPanelBase + i);
        auto button = widget(kChallengeBase + i);
        if (!panel) continue;
        // With two opponents the third panel is hidden and its button takes no touch.
        if (std::size_t(i) > enemies.size()) {
            kit::setShown(panel, false);
            if (button) button->setTouchEnabled(false);
            continue;
        }
        kit::setShown(panel, true);
        if (button) button->setTouchEnabled(true);
        const auto& e = enemies[std::size_t(i) - 1];
        arenaWidgets::setHead(host::ui::seekWidgetByTag(panel, 450), e.headId);
        arenaWidgets::setText(panel, 452, e.playerName);
        arenaWidgets::setText(panel, 451, std::to_string(e.rank));
        arenaWidgets::setText(panel, 453, std::to_string(arenaMgr::getFightCapacity(e)));
        arenaWidgets::setText(panel, 454, std::to_string(e.playerLvl));
    }
}

void arenaLayer::onButton(int tag) {
    switch (tag) {
        case kTeamTag: smgr::openScreen(g_common_ui_team_config); break;
        case kRuleTag: smgr::openScreen(g_common_ui_arena_rule); break;
        case kRankTag: smgr::openScreen(g_common_ui_arena_rank); break;
        case kHistoryTag: smgr::openScreen(g_common_ui_arena_history); break;
        case kShopTag:
            // openScreen gets no shop type here, so it has to be set beforehand.
            shopMgr::setShopType(g_ShopType_Arena);
            smgr::openScreen(g_common_ui_shop);
            break;
        case kRefreshTag: doRefrashEnemy(); break;
        case kClearTag: {
            // The cost is shown in the title, and clearCooldown is handed over as the dialog's
            // action.
            smgr::openScreen(g_common_ui_dialog, arenaView::priceTitle(arenaMgr::getClearFightCDCost()),
                             std::string(arenaView::kClearText),
                             std::function<void()>(guarded([this] { clearCooldown(); })), false);
            break;
        }
        default:
            // Turns the tag into an opponent from 1 to 3: kChallengeBase + 2 gives 2.
            if (tag > kChallengeBase && tag <= kChallengeBase + 3) challenge(tag - kChallengeBase);
            break;
    }
}

void arenaLayer::clearCooldown() {
    // Asked again at this point because the dialog was opened without checking whether the price
    // can be paid.
    if (!arenaView::canClearCooldown()) {
        smgr::openScreen(g_common_ui_consume_guide, g_Virtual_Item_Money);
        return;
    }
    // Kept in a variable so that the amount sent and the amount taken off are the same.
    int cost = arenaMgr::getClearFightCDCost();
    arenaMgr::requestArenaClearCD(
        [self = weakSelf<arenaLayer>(), cost](const std::string& reply) {
            if (!arenaMgr::processArenaClearCD(reply)) return;
            // Paid only once the reply is accepted, and outside the check below: the money belongs
            // to the player and changes even if the layer has closed.
            player::modifyMoney(-cost);
            if (auto s = self.lock()) {
                s->seconds_ = arenaView::countdownSeconds();
                s->running_ = s->seconds_ > 0;
                s->drawCountdown();
            }
        },
        cost);
}

void arenaLayer::challenge(int index) {
    // The arena formation is the one fought with, whatever a screen opened over the arena left current.
    player::setFormationType(g_Formation_Type_Arena);
    // arenaView decides from the opponent's number and the seconds left; the cases here only carry
    // out the outcome.
    switch (arenaView::challenge(index, seconds_)) {
        case arenaView::Challenge::NoTeam: return;
        case arenaView::Challenge::Waiting:
            // The opponents are on their way (or asked for again now); the challenge goes on with them.
            pending_ = index;
            // With a request already out, its reply picks up pending_. A further tap meanwhile
            // just replaces the number, so the last opponent chosen counts.
            if (!enemiesAsked_) doRefrashEnemy();
            return;
        case arenaView::Challenge::NoOpponent: return;
        case arenaView::Challenge::Cooldown: smgr::OpenPopBar(arenaView::kCooldownToast); return;
        case arenaView::Challenge::NoPaidLeft:
            smgr::openScreen(g_common_ui_consume_guide, g_Arena_ChallengeTimes);
            return;
        case arenaView::Challenge::AskPaid: {
            auto self = weakSelf<arenaLayer>();
            smgr::openScreen(g_common_ui_dialog, arenaView::priceTitle(arenaMgr::getBuyOnceToFight()),
                             std::string(arenaView::kPaidText), std::function<void()>([self] {
                                 auto s = self.lock();
                                 if (!s) return;
                                 // Whether the fee can be met is settled when the dialog calls
                                 // back, not when it opens; otherwise the consume guide opens
                                 // instead of a battle.
                                 if (arenaView::confirmPaid())
                                     s->startBattle();
                                 else
                                     smgr::openScreen(g_common_ui_consume_guide, g_Virtual_Item_Money);
                             }),
                             false);
            return;
        }
        case arenaView::Challenge::Fight: startBattle(); return;
    }
}

void arenaLayer::startBattle() {
    // Both types are set before InitFightInfo, as another screen may have changed them since this
    // one was built.
    dungeonMgr::setDungeonType(g_Dungeon_Type_Arena);
    player::setFormationType(g_Formation_Type_Arena);
    // On refusal the player stays in the arena, since no scene has been chosen yet.
    if (!fightMgr::InitFightInfo()) return;
    // changeScene takes no argument, so the target has to be set before it.
    smgr::setNextSceneId(g_scene_type_fight);
    smgr::changeScene();
}

void arenaLayer::saveArenaTeam() {
    player::setFormationType(g_Formation_Type_Arena);
    std::string ids = player::getFellowIdString();
    bool automatic = false;
    // An arena team without members is filled from the normal formation, and the ids are then read
    // back for the request.
    if (ids.empty()) {
        const IdList* normal = player::getBattleIdListByType(g_Formation_Type_Normal);
        player::clearArenaBattleIdList();
        if (normal)
            for (auto id : *normal) player::initArenaBattleIdList(id);
        ids = player::getFellowIdStringByType(g_Formation_Type_Arena);
        // Keeps the saved message for teams the player put together; a filled-in team is saved
        // without it.
        automatic = true;
    }
    // If the normal formation is empty as well, there is nothing to send.
    if (!ids.empty()) {
        player::requestAdjustTeam(
            [self = weakSelf<arenaLayer>(), automatic](const std::string& reply) {
                // Comes before the check, so the top menu returns after a refused reply too.
                smgr::setTopMenuVisible(true);
                if (!player::processAdjustTeam(reply)) return;
                if (!automatic) smgr::OpenPopBar(arenaView::kTeamSavedToast);
                if (auto s = self.lock()) s->resetArenaInfo();
            },
            g_Formation_Type_Arena, ids, player::getEncourageIdString());
    }
    // Shows the new team at once; an accepted reply later redraws it together with fight value,
    // rank and rewards.
    if (root_) drawTeam();
}

void arenaLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    // Only the arena's own steps: a step of the battle's result shown here would point at an arena widget.
    if (!row || !root_ || guideMgr::rowInt(row, DB_guide::col::bg_tag) != g_common_ui_arena) return;
    auto target = widget(guideMgr::rowInt(row, DB_guide::col::widget_tag));
    // A step whose widget is not found gets the whole visible area as its rectangle.
    host::Rect rect = target ? guideMgr::widgetRect(target.get(), row) : kit::visibleArea().rect();
    guideMgr::showMaskLayer(step, rect, guarded([this] { guideCallback(); }));
}

void arenaLayer::guideCallback() {
    switch (guideMgr::getCurGuideId()) {
        case 232:
            guideMgr::modifyCurGuideId(1);
            // The guide layer goes before the challenge, which may leave this scene for the
            // battle.
            smgr::removeGuideLayer();
            challenge(3);
            break;
        case 235:
        case 236:
            // Comes before doGuide, which reads the current step anew and would otherwise show the
            // same one again.
            guideMgr::modifyCurGuideId(1);
            doGuide();
            break;
        case 237:
            guideMgr::modifyCurGuideId(1);
            smgr::openScreen(g_common_ui_team_config);
            smgr::removeGuideLayer();
            break;
        default: break;
    }
}
