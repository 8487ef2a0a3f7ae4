/*
 * Runs the equipment screen: a hero strip, the selected hero's slot tiles, and one of three views
 * (attributes, enhancement, evolution) for the selected slot. The state is three indexes, for
 * hero, slot and view; touches change them and the Reset methods redraw from them, so an index
 * must be set before its Reset runs. Enhance and evolve clicks are first checked by equipView,
 * then sent, and the reply callback redraws what the change affects. The tutorial drives the same
 * methods through guideCallback. Children drawn by code are found again by tag, so a redraw
 * replaces or rewrites them.
 */
#include "game/ui/Equip/EquipLayer.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/define/playerLimits.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/waveTextManager.h"
#include "game/state/stateDefine.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Equip/EquipGridLayer.h"
#include "game/ui/Equip/EquipView.h"
#include "game/ui/Fellow/FellowTiles.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/FullScreen.h"
#include "game/ui/kit/NumberLabel.h"
#include "host/LabelBMFont.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

using namespace kit::widgets;

constexpr const char* kLevelFont = "fonts/equipLevelNum.fnt";
constexpr const char* kGreyFont = "fonts/fellowGreyNum.fnt";
constexpr const char* kGreenFont = "fonts/fellowGreenNum.fnt";
constexpr const char* kRedFont = "fonts/fellowRedNum.fnt";
constexpr const char* kHeroLevelFont = "fonts/fellowLvNum.fnt";
constexpr const char* kFightFont = "fonts/arenaFightCapacityNum.fnt";
constexpr float kSlotScale = 0.8f, kSlotPressed = 0.7f, kMaterialScale = 0.7f, kMaterialPressed = 0.65f,
                kPressed = 0.95f;
constexpr float kSlotColumnPitch = 97, kSlotRowPitch = 92, kStarStep = 30;
constexpr int kLargeTile = 400, kAttrLargeTile = 300;
constexpr float kRowNumbersFrom = 80;  // the numbers of an attribute row stand right of its icon

bool isSlotTile(int tag) {
    // Slots count from 1, so the base tag itself is no slot tile, whereas materials count from 0
    // and the material base is the first of them.
    return tag > equipLayer::kSlotTileBase && tag <= equipLayer::kSlotTileBase + g_Max_Fellow_Equip_Count;
}
bool isMaterial(int tag) { return tag >= equipLayer::kMaterialBase && tag < equipLayer::kMaterialBase + 4; }
bool isTab(int tag) { return tag >= equipLayer::kEnhanceTab && tag <= equipLayer::kAttrTab; }

// The bitmap-font label with the tag under parent, made the first time; above the parent's art.
std::shared_ptr<host::LabelBMFont> bmLabel(host::Node& parent, int tag, const char* font, host::Vec2 at,
                                           host::Vec2 anchor = {0.5f, 0.5f}) {
    return kit::numberLabel(parent, tag, font, at, anchor, 1);
}

// Replaces the child with that tag by the icon of an attribute code.
void attrIcon(host::Node& parent, int tag, int code, host::Vec2 at) {
    parent.removeChildByTag(tag);
    auto icon = host::ui::ImageView::create("ui_bq_" + std::to_string(code) + ".png", TextureResType::PLIST);
    icon->setPosition(at);
    parent.addChild(icon, 1, tag);
}

void setText(const WidgetPtr& w, const std::string& text, int quality) {
    // The cast of a null widget, or of one that is not a text, yields null, so a layout without
    // this label is passed over.
    if (auto t = std::dynamic_pointer_cast<host::ui::Text>(w)) {
        t->setString(text);
        t->setColor(tool::GetColorByQuality(quality));
    }
}

}  // namespace

equipLayer::equipLayer() {
    setName("equipLayer");
    initView();
}

WidgetPtr equipLayer::inPanel(int panelTag, int tag) const {
    // The search stays inside the panel, so two panels may use the same tag, as the enhance and
    // evolution views both do with kLargeTile.
    auto panel = widget(panelTag);
    return panel ? host::ui::seekWidgetByTag(panel, tag) : nullptr;
}

Widget* equipLayer::slotTile(int slot) const {
    auto holder = widget(kSlots);
    // The holder owns the tile. SetEquipView removes and recreates the tiles, so the raw pointer
    // must not be kept across that call.
    return holder ? dynamic_cast<Widget*>(holder->getChildByTag(kSlotTileBase + slot).get()) : nullptr;
}

// Looked up anew on each call and null when the index has no hero, which is why the methods using
// it test the result first.
FellowPtr equipLayer::selectedHero() const { return player::getFellowByIndex(selectFellowIndex_); }

void equipLayer::initView() {
    // Set before SetRoleView below, which may already draw the slots, the tabs and the view from
    // these values.
    selectEquipIndex_ = 1;
    selectFellowIndex_ = 1;
    leftViewIndex_ = kAttrView;
    showFullScreen(kLayoutFile);
    // Listens on the whole run of tags from the first tab to the hero button, so these constants
    // have to stay one unbroken range that also covers the buttons between them.
    for (int tag = kEnhanceTab; tag <= kHeroButton; ++tag) listen(widget(tag));
    for (int k = 0; k < 4; ++k)
        if (auto m = inPanel(kEvolutionView, kMaterialBase + k)) listen(m);
    list_ = std::dynamic_pointer_cast<host::ui::ScrollView>(widget(kHeroList));
    if (!list_) Log::error("equipLayer: layout %s lacks the hero list", kLayoutFile);
    SetRoleView();
    ResetBtnTipsView();
    // Every touch stops here but those on the top bar's back and close buttons, which stand above.
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
}

// ---- hero list and hero view ----

void equipLayer::SetRoleView() {
    if (!list_) return;
    bool first = fellowTiles::fillHeroStrip(
        *list_, kHeroTileBase, 10, [this](const WidgetPtr& t) { listen(t); },
        [](int i) { return equipView::heroReadyToEvolve(i); });
    // The selected hero's parts are drawn here only when the fill reports true; otherwise just the
    // strip is handled. addSelectView needs the filled strip, as it looks for the hero's tile in
    // it.
    if (first) {
        SetEquipView();
        ResetBtnStatus();
        ResetFellowAni();
        addSelectView();
    }
}

void equipLayer::ResetFellowAni() {
    auto hero = selectedHero();
    if (!hero) return;
    if (auto holder = widget(kAnimation); holder && hero->resouseData) {
        const auto& look = *hero->resouseData;
        // Clears the previous hero's skeleton first, so switching heroes does not stack figures in
        // the holder.
        holder->removeAllChildren();
        host::Size s = holder->getContentSize();
        auto skeleton =
            host::SkeletonAnimation::createWithFile(look[DB_career_resouse::col::res_json_path].toText(),
                                                    look[DB_career_resouse::col::res_atlas_path].toText(), 1);
        if (skeleton) {
            skeleton->setAnimation(0, g_Role_Action_AtkIdle, true);
            // Placed at 15% of the height: in a holder 200 high the skeleton's origin is 30 above
            // the bottom edge.
            skeleton->setPosition(s.width / 2, s.height * 0.15f);
            holder->addChild(skeleton, 0, 72);
        }
    }
    if (auto holder = widget(kLevelHolder)) {
        host::Size s = holder->getContentSize();
        bmLabel(*holder, 705, kHeroLevelFont, {0, s.height / 2}, {0, 0.5f})->setString(std::to_string(hero->level));
    }
    // A hero without a career row counts as not Grell, so one of the two marks shows in either
    // case.
    bool grell = hero->roleData && (*hero->roleData)[DB_career::col::careertype].integer() == g_Career_Grell_Type;
    if (auto m = widget(701)) m->setVisible(grell);
    if (auto m = widget(702)) m->setVisible(!grell);
    ResetStarView();
    ResetFightValueView();
}

void equipLayer::ResetStarView() {
    auto hero = selectedHero();
    auto holder = widget(kStarHolder);
    if (!hero || !holder) return;
    host::Size s = holder->getContentSize();
    // Stars spread around the third: star 1 is (1 - 3) * 30 = 60 left of the middle and star 5 is
    // 60 right of it. Those up to starLevel get the first image, the rest the second.
    for (int k = 1; k <= g_Max_Fellow_Star; ++k) {
        holder->removeChildByTag(k);
        auto star =
            host::Sprite::createWithSpriteFrameName(k <= hero->starLevel ? "ui_txk_xxx.png" : "ui_txk_xxx2.png");
        if (!star) continue;
        star->setPosition(s.width / 2 + float(k - 3) * kStarStep, s.height - 14);
        holder->addChild(star, 0, k);
    }
}

void equipLayer::ResetFightValueView() {
    auto hero = selectedHero();
    auto holder = widget(kStarHolder);
    if (!hero || !holder) return;
    // The encouragement list and the attributes are brought up to date before the value is
    // computed, so a piece that has just been enhanced or evolved counts. The label shares the
    // star holder, so its tag has to stay outside the star tags that ResetStarView removes.
    fateMgr::initEncourageListOfFellow(hero);
    attrMgr::countFellowAttr(hero);
    int value = attrMgr::CountFightValue(hero);
    bmLabel(*holder, kFightLabel, kFightFont, {100, 18}, {0, 0.5f})->setString(std::to_string(value));
}

void equipLayer::addSelectView() {
    if (!list_) return;
    auto tile = host::ui::seekWidgetByTag(list_, kHeroTileBase + selectFellowIndex_);
    if (!tile) return;
    // The ring is made once and afterwards only moved, so its animation runs on undisturbed when
    // another hero is chosen.
    if (!marker_) {
        auto ring = host::Sprite::createWithSpriteFrameName("ui_js_rwxzk.png");
        // An empty sprite takes the place of a missing frame, so the calls below still have a node
        // to work on.
        if (!ring) ring = host::Sprite::create();
        ring->setOpacity(100);
        ring->setAnchorPoint({0.5f, 0.5f});
        using namespace host;
        // One second up to full opacity while shrinking to 0.81, one second back to opacity 100
        // and full size. The ring starts at 100 as well, so the loop has no jump.
        ring->runAction(
            RepeatForever::create(Sequence::create(Spawn::create(FadeTo::create(1, 255), ScaleTo::create(1, 0.81f)),
                                                   Spawn::create(FadeTo::create(1, 100), ScaleTo::create(1, 1)))));
        // Uses the bare base tag, which no hero tile has because heroes count from 1; the tile
        // lookup above therefore cannot find the ring.
        list_->addChild(ring, 1000, kHeroTileBase);
        marker_ = ring;
    }
    // Goes through world coordinates into the scrolled container's space, so the ring lands on the
    // tile whatever the scroll offset is.
    marker_->setPosition(list_->getInnerContainer()->convertToNodeSpace(tile->getWorldCenter()));
}

void equipLayer::selectHero(int index) {
    // Tapping the hero already shown, or an index without a hero, changes nothing.
    if (index == selectFellowIndex_ || !player::getFellowByIndex(index)) return;
    // The index changes first because each call below reads selectedHero. The selected slot stays,
    // so the same slot of the new hero is shown. The dots come after SetEquipView, whose new tiles
    // carry none.
    selectFellowIndex_ = index;
    SetEquipView();
    ResetBtnStatus();
    ResetFellowAni();
    ResetBtnTipsView();
    addSelectView();
}

// ---- slot tiles ----

void equipLayer::SetEquipView() {
    auto holder = widget(kSlots);
    auto hero = selectedHero();
    if (!holder) return;
    // The old tiles go before the hero is checked, so an index without a hero leaves the holder
    // empty rather than showing someone else's pieces.
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot) holder->removeChildByTag(kSlotTileBase + slot);
    if (!hero) return;
    host::Size s = holder->getContentSize();
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot) {
        auto piece = hero->getEquipmentByPos(slot);
        // An empty slot leaves a gap; the others keep their places, since the position comes from
        // the slot number and not from a running count.
        if (!piece) continue;
        auto tile = equipGrid::create(piece, true);
        // Replaces the tag that the tile set from the piece's position; isSlotTile and slotTile
        // both rely on this numbering.
        tile->setTag(kSlotTileBase + slot);
        tile->setScale(kSlotScale);
        // Two columns filled row by row: slot 1 is column 0, row 0, which is 48.5 left of the
        // middle and 92 above it; slot 4 is column 1, row 1, which is 48.5 right and level with
        // the middle.
        int column = (slot - 1) % 2, row = (slot - 1) / 2;
        tile->setPosition(
            {s.width / 2 + (float(column) - 0.5f) * kSlotColumnPitch, s.height / 2 + float(1 - row) * kSlotRowPitch});
        listen(tile);
        holder->addChild(tile, kSlotTileBase + slot, kSlotTileBase + slot);
    }
    // The new tiles have no selection frame yet, and the open view may still show the previous
    // hero's piece, so both are redrawn last.
    ResetEquipSelectView();
    refreshCurrentView();
}

void equipLayer::ResetEquipSelectView() {
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot)
        if (auto* tile = dynamic_cast<equipGrid*>(slotTile(slot))) {
            if (slot == selectEquipIndex_)
                tile->SetSelectEffect();
            else
                tile->removeSelectEffect();
        }
}

void equipLayer::ResetEquipIcon(int slot) {
    if (auto* tile = dynamic_cast<equipGrid*>(slotTile(slot))) tile->SetGridView();
}

void equipLayer::ResetEquipTips(int slot) {
    auto* tile = dynamic_cast<equipGrid*>(slotTile(slot));
    auto hero = selectedHero();
    if (!tile || !hero) return;
    auto piece = hero->getEquipmentByPos(slot);
    if (!piece) return;
    // The dot belongs to the evolution view; in the other views this call hides it. That is why a
    // change of view has to set leftViewIndex_ before refreshing the dots.
    tile->SetTipViewVisible(leftViewIndex_ == kEvolutionView &&
                            equipView::readyToEvolve(selectFellowIndex_, piece.get()));
}

void equipLayer::ResetFellowIcon() {
    if (!list_) return;
    // Goes over all heroes, not just the selected one, because an evolution uses up materials from
    // the bag and another hero's piece may lose its readiness by it.
    for (int i = 1; i <= player::getFellowCount(); ++i)
        if (auto tile = host::ui::seekWidgetByTag(list_, kHeroTileBase + i))
            fellowTiles::setTipDot(*tile, equipView::heroReadyToEvolve(i));
}

void equipLayer::ResetBtnTipsView() {
    auto hero = selectedHero();
    bool any = false;
    // Without a hero the loop does not run and the tab's dot goes dark. An empty slot hands
    // readyToEvolve a null piece, so that function has to accept one.
    for (int slot = 1; hero && slot <= g_Max_Fellow_Equip_Count; ++slot)
        any = any || equipView::readyToEvolve(selectFellowIndex_, hero->getEquipmentByPos(slot).get());
    // This dot does not depend on the open view, unlike the dots on the slot tiles, so it can
    // point to the evolution tab from the others.
    if (auto dot = widget(kEvolutionDot)) dot->setVisible(any);
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot) ResetEquipTips(slot);
}

void equipLayer::selectSlot(int slot) {
    selectEquipIndex_ = slot;
    ResetEquipSelectView();
    refreshCurrentView();
}

// ---- views ----

void equipLayer::refreshCurrentView() {
    switch (leftViewIndex_) {
        case kAttrView: ResetEquipAttrView(); break;
        case kEnhanceView: ResetEnhanceView(); break;
        case kEvolutionView: ResetEvolutionView(); break;
        default: break;
    }
}

void equipLayer::showPanel(int panelTag) {
    for (int tag : {kEnhanceView, kEvolutionView, kAttrView})
        if (auto p = widget(tag)) p->setVisible(tag == panelTag);
}

void equipLayer::ResetViewByViewTag(int tabTag) {
    // A tab whose function is still locked leaves the open view as it is.
    if (tabTag == kEnhanceTab && !guideMgr::checkIsUnlock(g_Func_EquipEnhance_Id)) return;
    if (tabTag == kEvolutionTab && !guideMgr::checkIsUnlock(g_Func_EquipAdvanced_Id)) return;
    // Tabs and views have to be numbered in the same order: the tab at kEnhanceTab + 1 opens the
    // view at kEnhanceView + 1.
    int view = tabTag - kEnhanceTab + kEnhanceView;
    if (view == leftViewIndex_) return;
    // Hidden here and not left to showPanel, because with an empty slot the Reset call below
    // returns before reaching it; the old panel would then stay under the new tab.
    if (auto current = widget(leftViewIndex_)) current->setVisible(false);
    leftViewIndex_ = view;
    if (tabTag == kEnhanceTab) {
        ResetEnhanceView();
        // The material widgets take touches just while the evolution view is open;
        // ResetEvolutionView turns on those that hold a material.
        SetEvolutionEnabled(false);
    } else if (tabTag == kEvolutionTab) {
        ResetEvolutionView();
    } else {
        ResetEquipAttrView();
        SetEvolutionEnabled(false);
    }
    // Comes after leftViewIndex_ has changed, since the dots depend on it.
    for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot) ResetEquipTips(slot);
    ResetBtnStatus();
}

void equipLayer::ResetBtnStatus() {
    const int views[] = {kEnhanceView, kEvolutionView, kAttrView};
    for (int k = 0; k < 3; ++k) kit::showTab(root_, kEnhanceTab + k, views[k] == leftViewIndex_, 50 + 2 * k);
    // Each action button takes touches in its own view alone. The Reset methods switch their
    // button on too, so this runs after them to settle both.
    if (auto b = inPanel(kEnhanceView, kEnhanceButton)) b->setTouchEnabled(leftViewIndex_ == kEnhanceView);
    if (auto b = inPanel(kEvolutionView, kEvolveButton)) b->setTouchEnabled(leftViewIndex_ == kEvolutionView);
}

void equipLayer::ResetEquipAttrView() {
    auto hero = selectedHero();
    auto piece = hero ? hero->getEquipmentByPos(selectEquipIndex_) : nullptr;
    auto panel = widget(kAttrView);
    // Each early return comes before showPanel, so with no piece or no data the panels stay as
    // they were.
    if (!piece || !panel) return;
    auto v = equipView::attrView(*hero, *piece);
    if (!v) return;
    showPanel(kAttrView);
    panel->removeChildByTag(kAttrLargeTile);
    auto tile = equipGrid::create(piece, true);
    tile->setPosition({90, 322});
    // addChild gives the tile the tag kAttrLargeTile in place of the one from its slot, which lets
    // the next refresh find and remove it.
    panel->addChild(tile, 1, kAttrLargeTile);
    setText(inPanel(kAttrView, 301), v->equipName, v->quality);
    setText(inPanel(kAttrView, 302), v->gradeName, v->quality);
    // The row number k shifts three tags together: the second line uses row 311, icon 321 and
    // number 331.
    const std::pair<int, equipView::AttrLine> rows[] = {{0, v->first}, {1, v->second}};
    for (const auto& [k, line] : rows) {
        auto row = inPanel(kAttrView, 310 + k);
        if (!row) continue;
        host::Size s = row->getContentSize();
        attrIcon(*row, 320 + k, line.code, {50, s.height / 2});
        bmLabel(*row, 330 + k, kGreyFont, {110, s.height / 2}, {0, 0.5f})->setString(std::to_string(line.value));
    }
    if (auto row = inPanel(kAttrView, 312); row && v->enhance) {
        host::Size s = row->getContentSize();
        attrIcon(*row, 322, v->enhance->code, {50, s.height / 2});
        bmLabel(*row, 332, kGreyFont, {110, s.height / 2}, {0, 0.5f})->setString(std::to_string(v->enhance->value));
    }
}

void equipLayer::ResetEnhanceView() {
    auto hero = selectedHero();
    auto piece = hero ? hero->getEquipmentByPos(selectEquipIndex_) : nullptr;
    auto panel = widget(kEnhanceView);
    if (!piece || !panel) return;
    auto v = equipView::enhanceView(*hero, *piece);
    if (!v) return;
    showPanel(kEnhanceView);
    panel->removeChildByTag(kLargeTile);
    auto tile = equipGrid::create(piece, true);
    tile->setPosition({90, 322});
    panel->addChild(tile, 1, kLargeTile);
    if (auto levels = inPanel(kEnhanceView, 402)) {
        host::Size s = levels->getContentSize();
        bmLabel(*levels, 404, kLevelFont, {s.width * 0.25f, s.height / 2})->setString("+" + std::to_string(v->level));
        bmLabel(*levels, 405, kLevelFont, {s.width * 0.75f, s.height / 2})->setString("+" + std::to_string(v->next));
    }
    if (auto row = inPanel(kEnhanceView, 410)) {
        host::Size s = row->getContentSize();
        attrIcon(*row, 420, v->code, {50, s.height / 2});
        // Used when the layout has no widget 430: the middle of the row and half of an assumed 32
        // width. When it exists, its position is taken as its centre, in the same space as the
        // row's labels.
        float arrowX = s.width / 2, arrowHalf = 16;
        if (auto arrow = inPanel(kEnhanceView, 430)) {
            arrowX = arrow->getPositionX();
            arrowHalf = arrow->getContentSize().width / 2;
        }
        // The total so far, then what the next level adds ("下级+" on widget 430), each fitted between
        // its neighbours.
        float totalRight = arrowX - arrowHalf - 10, gainLeft = arrowX + arrowHalf + 6;
        // In a row 300 wide with the arrow centred at 150 and 16 to each side, the total ends at
        // 150 - 16 - 10 = 124 and may be 124 - 80 = 44 wide, while the gain starts at 172 and may
        // be 300 - 12 - 172 = 116 wide. The total is anchored right and the gain left, so both
        // grow away from the arrow.
        kit::setFittingText(*bmLabel(*row, 440, kGreyFont, {totalRight, s.height / 2}, {1, 0.5f}),
                            std::to_string(v->total), {totalRight - kRowNumbersFrom, s.height - 8});
        kit::setFittingText(*bmLabel(*row, 450, kGreenFont, {gainLeft, s.height / 2}, {0, 0.5f}),
                            std::to_string(v->gain), {s.width - 12 - gainLeft, s.height - 8});
    }
    if (auto cost = inPanel(kEnhanceView, 460); cost && v->cost) {
        host::Size s = cost->getContentSize();
        bmLabel(*cost, 464, kGreyFont, {120, s.height / 2}, {0, 0.5f})->setString(std::to_string(*v->cost));
    }
    if (auto b = inPanel(kEnhanceView, kEnhanceButton)) {
        b->setTouchEnabled(true);
        listen(b);
    }
}

void equipLayer::ResetEquipLevel(int slot) {
    // Only the number on the small tile is rewritten, so its selection frame and dot stay.
    if (auto* tile = dynamic_cast<equipGrid*>(slotTile(slot))) tile->SetEnhanceLvlView();
    auto hero = selectedHero();
    auto piece = hero ? hero->getEquipmentByPos(slot) : nullptr;
    if (!piece) return;
    auto v = equipView::enhanceView(*hero, *piece);
    auto cost = inPanel(kEnhanceView, 460);
    if (!v || !v->cost || !cost) return;
    // The cost label is shared by all slots, so this writes the given slot's cost into it,
    // whichever slot is selected. After a run over several slots, ResetEnhanceView has to put the
    // selected one's cost back.
    bmLabel(*cost, 464, kGreyFont, {120, cost->getContentSize().height / 2}, {0, 0.5f})
        ->setString(std::to_string(*v->cost));
}

void equipLayer::ResetEvolutionView() {
    auto hero = selectedHero();
    auto piece = hero ? hero->getEquipmentByPos(selectEquipIndex_) : nullptr;
    auto panel = widget(kEvolutionView);
    if (!piece || !panel) return;
    auto v = equipView::evolutionView(*piece);
    if (!v) return;
    showPanel(kEvolutionView);
    panel->removeChildByTag(kLargeTile);
    auto tile = equipGrid::create(piece, true);
    tile->setPosition({90, 322});
    panel->addChild(tile, 1, kLargeTile);
    if (auto b = inPanel(kEvolutionView, kEvolveButton)) {
        b->setTouchEnabled(true);
        listen(b);
    }
    if (auto grades = inPanel(kEvolutionView, 500)) {
        host::Size s = grades->getContentSize();
        // Gives the x 4 to the left of a mark's left edge, where the right-anchored number ends. A
        // mark at 200, centre-anchored and 40 wide, gives 200 - 20 - 4 = 176; without the mark the
        // fallback is used.
        auto end = [&](int tag, float fallback) {
            auto mark = inPanel(kEvolutionView, tag);
            return mark ? mark->getPositionX() - mark->getAnchorPoint().x * mark->getContentSize().width - 4 : fallback;
        };
        bmLabel(*grades, 504, kLevelFont, {end(506, s.width * 0.25f), s.height / 2}, {1, 0.5f})
            ->setString(std::to_string(v->grade));
        bmLabel(*grades, 505, kLevelFont, {end(507, s.width * 0.75f), s.height / 2}, {1, 0.5f})
            ->setString(std::to_string(v->next));
    }
    if (!v->hasNext) return;
    for (int k = 0; k < 4; ++k) {
        auto slotWidget = std::dynamic_pointer_cast<host::ui::ImageView>(inPanel(kEvolutionView, kMaterialBase + k));
        if (!slotWidget) continue;
        slotWidget->setVisible(true);
        // The old icon and count go before the list's length is checked, so a grade with fewer
        // materials leaves nothing from the previous piece in the spare widgets.
        slotWidget->removeChildByTag(580 + k);
        panel->removeChildByTag(570 + k);
        if (k >= int(v->materials.size())) continue;
        const auto& m = v->materials[std::size_t(k)];
        slotWidget->setTouchEnabled(true);
        slotWidget->loadTexture("ui_bagk_" + std::to_string(m.quality) + ".png", TextureResType::PLIST);
        host::Size s = slotWidget->getContentSize();
        auto icon = host::ui::ImageView::create(m.icon, TextureResType::PLIST);
        icon->setPosition({s.width / 2, s.height / 2});
        slotWidget->addChild(icon, 1, 580 + k);
        // Made anew on each refresh instead of through bmLabel, because the font carries the
        // colour and the choice between green and red can change with the bag.
        auto count = host::LabelBMFont::create(std::to_string(m.held) + "/" + std::to_string(m.need),
                                               m.enough() ? kGreenFont : kRedFont);
        count->setAnchorPoint({0.5f, 0.5f});
        // Placed from the widget's scaled height: at height 100 and scale 0.7 it sits 35 + 16 = 51
        // below the widget's position. It is a child of the panel, so it does not shrink along
        // with a pressed material.
        count->setPosition(slotWidget->getPositionX(),
                           slotWidget->getPositionY() - s.height * slotWidget->getScaleY() / 2 - 16);
        panel->addChild(count, 2, 570 + k);
    }
}

void equipLayer::SetEvolutionEnabled(bool enabled) {
    for (int k = 0; k < 4; ++k)
        if (auto m = inPanel(kEvolutionView, kMaterialBase + k)) m->setTouchEnabled(enabled);
}

void equipLayer::OpenItemGainLayer(int materialTag) {
    auto hero = selectedHero();
    auto piece = hero ? hero->getEquipmentByPos(selectEquipIndex_) : nullptr;
    if (!piece || !piece->evolutionData || !inPanel(kEvolutionView, materialTag)) return;
    // Uses the row of the next grade, and its materials are matched to the widgets by position:
    // the widget at kMaterialBase + 2 stands for the third entry. A piece at its last grade has no
    // such row and opens nothing.
    auto next = piece->getEvolutionData(piece->evoLevel + 1);
    if (!next) return;
    auto materials = tables::parseItemCountList((*next)[DB_equip_evolution::col::material].toText());
    int k = materialTag - kMaterialBase;
    // Widgets without a material are possible when the list is shorter than four, so the index is
    // checked before the entry is read.
    if (k < 0 || k >= int(materials.size())) return;
    smgr::openScreen(g_common_ui_Item_Gain_Path, int(materials[std::size_t(k)].itemId));
}

// ---- actions ----

void equipLayer::floatGains(const std::optional<AttrGainList>& gains) {
    if (gains)
        if (auto host = waveTextMgr::setWaveText(*gains, g_waveType_Attr)) smgr::playWaveTxt(host);
    // Released whether or not anything floated, and after the gains have been used.
    equipment::releaseWaveTxtTable();
}

void equipLayer::EnhanceClick() {
    auto hero = selectedHero();
    if (!hero) return;
    // Copied because the reply comes later: by then the player may have selected another slot,
    // while the tile to rewrite is still this one.
    int slot = selectEquipIndex_;
    auto check = equipView::checkEnhance(*hero, slot);
    // The check yields either a refusal text or the request to send. An empty text refuses without
    // a toast.
    if (auto* toast = std::get_if<std::string>(&check)) {
        if (!toast->empty()) smgr::OpenPopBar(*toast);
        return;
    }
    // The callback below holds a bare this, so the weak pointer goes along to let the sender tell
    // whether the screen is still alive.
    std::weak_ptr<const void> owner = lifetime();
    equipView::sendEnhance(hero, slot, std::get<equipView::EnhanceAsk>(check), owner,
                           [this, slot](const equipView::Done& done) {
                               floatGains(done.gains);
                               ResetEnhanceView();
                               ResetEquipLevel(slot);
                               ResetFightValueView();
                           });
}

void equipLayer::AutoEnhanceClick() {
    auto hero = selectedHero();
    if (!hero) return;
    auto check = equipView::checkAutoEnhance(*hero);
    if (auto* toast = std::get_if<std::string>(&check)) {
        if (!toast->empty()) smgr::OpenPopBar(*toast);
        return;
    }
    std::weak_ptr<const void> owner = lifetime();
    equipView::sendAutoEnhance(hero, owner, [this](const equipView::Done& done) {
        // The tiles come first: each call also overwrites the shared cost label, and
        // ResetEnhanceView below then restores the cost of the selected slot. In another view the
        // label is redrawn when the enhance tab is opened.
        for (int slot : done.slots) ResetEquipLevel(slot);
        floatGains(done.gains);
        if (leftViewIndex_ == kAttrView) ResetEquipAttrView();
        if (leftViewIndex_ == kEnhanceView) ResetEnhanceView();
        ResetFightValueView();
    });
}

void equipLayer::EvolutionClick() {
    auto hero = selectedHero();
    if (!hero) return;
    int slot = selectEquipIndex_;
    auto check = equipView::checkEvolution(*hero, slot);
    if (auto* toast = std::get_if<std::string>(&check)) {
        if (!toast->empty()) smgr::OpenPopBar(*toast);
        return;
    }
    std::weak_ptr<const void> owner = lifetime();
    equipView::sendEvolution(hero, slot, std::get<equipView::EvolutionAsk>(check), owner,
                             [this, slot](const equipView::Done& done) {
                                 floatGains(done.gains);
                                 ResetEvolutionView();
                                 ResetEquipIcon(slot);
                                 // Readiness can change beyond the evolved piece, since its
                                 // materials are spent: this covers the tab and the slots, and
                                 // ResetFellowIcon the hero strip.
                                 ResetBtnTipsView();
                                 ResetEquipTips(slot);
                                 ResetFellowIcon();
                                 ResetFightValueView();
                             });
}

// ---- touches ----

void equipLayer::onWidgetTouch(Widget* sender, TouchEventType type) {
    if (!sender) return;
    int tag = sender->getTag();
    switch (type) {
        case TouchEventType::BEGAN: onPress(sender, tag); break;
        case TouchEventType::ENDED: onRelease(sender, tag); break;
        case TouchEventType::CANCELED: onCancel(sender, tag); break;
        // Moving changes nothing, so a pressed widget keeps its smaller scale until the touch ends
        // or is cancelled.
        case TouchEventType::MOVED: break;
    }
}

void equipLayer::onPress(Widget* sender, int tag) {
    if (isSlotTile(tag)) {
        amgr::playEffect("ui_click.mp3");
        sender->setScale(kSlotPressed);
    } else if (isTab(tag)) {
        amgr::playEffect("ui_change.mp3");
        // Tabs act on the press, so onRelease and onCancel leave them out; they are not scaled
        // either.
        ResetViewByViewTag(tag);
    } else if (isMaterial(tag)) {
        amgr::playEffect("ui_click.mp3");
        sender->setScale(kMaterialPressed);
    } else {
        // Covers the buttons and the hero tiles, whose resting scale is 1; slot tiles and
        // materials rest at smaller scales of their own, which is why release and cancel tell the
        // kinds apart.
        sender->setScale(kPressed);
    }
}

// Restores the scale without acting, so dragging off a button does not trigger it.
void equipLayer::onCancel(Widget* sender, int tag) {
    if (isSlotTile(tag))
        sender->setScale(kSlotScale);
    else if (isMaterial(tag))
        sender->setScale(kMaterialScale);
    else if (!isTab(tag))
        sender->setScale(1);
}

void equipLayer::onRelease(Widget* sender, int tag) {
    if (isTab(tag)) return;
    if (isSlotTile(tag)) {
        sender->setScale(kSlotScale);
        selectSlot(tag - kSlotTileBase);
        return;
    }
    amgr::playEffect("ui_click.mp3");
    if (isMaterial(tag)) {
        // The scale is restored before the action, so the widget is back at rest when another
        // screen opens above it.
        sender->setScale(kMaterialScale);
        OpenItemGainLayer(tag);
        return;
    }
    sender->setScale(1);
    if (tag == kEnhanceButton) {
        EnhanceClick();
    } else if (tag == kEvolveButton) {
        EvolutionClick();
    } else if (tag == kAutoEnhance) {
        // Checked here because this button is not tied to a view, while the enhance button can be
        // reached only through its tab, which makes the same check.
        if (guideMgr::checkIsUnlock(g_Func_EquipEnhance_Id)) AutoEnhanceClick();
    } else if (tag == kHeroButton) {
        smgr::openScreen(g_common_ui_fellow);
        // The hero screen is opened before this one is closed, and nothing here touches a member
        // after the close.
        smgr::closeUILayerByLayerId(g_common_ui_equip);
    } else if (tag > kHeroTileBase) {
        selectHero(tag - kHeroTileBase);
    }
}

// ---- life ----

void equipLayer::onEnter() {
    host::Layer::onEnter();
    // Closing a stage screen above this one may have brought materials: the views read the bag again.
    eventmgr::registerEvent(g_Event_Refresh_ItemGainPath, this, [this](const EventArgs&) {
        // Redraws just the open view; the others read the bag when their tab is pressed. The slot
        // dots follow because new materials can make a piece ready.
        if (leftViewIndex_ == kEnhanceView) {
            ResetEnhanceView();
            SetEvolutionEnabled(false);
        } else if (leftViewIndex_ == kEvolutionView) {
            ResetEvolutionView();
        } else {
            ResetEquipAttrView();
            SetEvolutionEnabled(false);
        }
        for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot) ResetEquipTips(slot);
    });
    std::string section = std::to_string(netmgr::getCurUserInfo().character_ID);
    // The introduction at step 320 starts once per character, as the cookie is stored under the
    // character id. It waits while another guide step is current, and the cookie is not written
    // then, so a later visit can still start it.
    if (!tool::readCookie(section, kGuideCookie) && !guideMgr::getGuideInfoById(guideMgr::getCurGuideId())) {
        guideMgr::setCurGuideId(320);
        tool::writeCookie(section, kGuideCookie, 1);
    }
    doGuide();
}

void equipLayer::onExit() {
    retire();
    player::CheckCanEquip();
    // Pairs with the registration in onEnter, whose handler captures this and must not be called
    // once the screen is gone.
    eventmgr::unregisterEvent(g_Event_Refresh_ItemGainPath, this);
    // An overlay aimed at this screen's widgets would stand over whatever comes next and take its taps.
    if (guideMgr::rowText(guideMgr::getGuideInfoById(guideMgr::getCurGuideId()), DB_guide::col::bg_class) ==
        "equipLayer")
        smgr::removeGuideLayer();
    host::Layer::onExit();
}

// ---- tutorial ----

void equipLayer::doGuide() { widgetGuide::showForCurrentStep(*this, root_.get(), &equipLayer::guideCallback, true); }

void equipLayer::guideCallback() {
    // The step that has just been completed; read before advance() changes the current id, so the
    // switch works on the finished step.
    int step = guideMgr::getCurGuideId();
    auto advance = [] { guideMgr::modifyCurGuideId(1); };
    // Reads the id when it is called, so it has to follow advance() to start the next step and not
    // repeat this one.
    auto handOver = [] { guideMgr::doLayerGuide(guideMgr::getCurGuideId()); };
    switch (step) {
        case 39:
        case 251:
            // The evolution view is opened before the guide moves on, so a next step aimed at one
            // of its widgets finds the panel showing.
            ResetViewByViewTag(kEvolutionTab);
            advance();
            doGuide();
            break;
        case 41:
        case 320:
            advance();
            doGuide();
            break;
        case 181:
            advance();
            handOver();
            break;
        case 185:
            // Only sends the request: the guide advances at once, without waiting for the reply.
            AutoEnhanceClick();
            advance();
            handOver();
            break;
        case 252:
            // Advances before the item screen opens, so that screen already meets the next step.
            advance();
            OpenItemGainLayer(kMaterialBase);
            break;
        case 260:
            EvolutionClick();
            advance();
            // The next step is offered to this screen first and then to the top menu, as its
            // target may lie in either.
            doGuide();
            guideMgr::doTopMenuGuide();
            break;
        case 321:
            advance();
            // The last step here: the overlay is taken down and no further step is shown.
            smgr::removeGuideLayer();
            break;
        default: break;
    }
}
