/*
 * Builds and runs the screen where heroes are put into battle seats and cheer slots. The
 * constructor takes a draft of the player model's lists, makes hidden hero tiles and draws the
 * fate cards; a tap then changes the model through the teamConfig functions, and the affected
 * parts are redrawn from it. Saving or fighting marks the draft as kept before the layer closes,
 * because onExit drops the draft. The guide methods drive the same put-in, save and fight paths as
 * the player's own taps.
 */
#include "game/ui/Dungeon/TeamConfig.h"

#include <algorithm>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/Label.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

using host::ui::TextureResType;
using host::ui::Widget;
using host::ui::WidgetPtr;
constexpr const char* kBackground = "Image/Game/Dungeon/fb_bz_bj.jpg";
constexpr const char* kHeadSheet = "Image/Icon/Icon/OutputIconHead_02.plist";
constexpr const char* kSheet = "Image/Game/Dungeon/OutputBuzhenUI.plist";
// kTileStride is kTileSize plus kTileGap, 107 + 20 = 127. layoutHeroList sizes the list by the
// stride but steps by size and gap, so the three must change together.
constexpr float kTileSize = 107, kTileGap = 20, kTileStride = 127;
constexpr float kSlotX = 260, kSlotTopY = 240, kSlotRowStep = 125;
constexpr host::Color3B kBondOn{255, 228, 0}, kBondOff{228, 228, 228};
constexpr host::Color3B kPartnerIn{18, 239, 1}, kPartnerOut{214, 214, 214};
constexpr host::Color3B kFallen{111, 111, 111}, kBright{255, 255, 255};

// A hero without a career row gives an empty string, so callers build their image or label without
// checking for one.
std::string lookOf(std::int64_t heroId, const DB_career_resouse::Column& column) {
    auto row = DB_career_resouse::getDataById(heroId);
    return row ? (*row)[column].toText() : "";
}

host::ui::TextPtr text(const std::string& s, float size, host::Color3B colour) {
    auto t = host::ui::Text::create(s, "", size);
    t->setColor(colour);
    return t;
}

}  // namespace

teamConfigLayer::teamConfigLayer() {
    setName("teamConfigLayer");
    rmgr::loadSpriteFramesWithFile(kHeadSheet, false);
    rmgr::loadSpriteFramesWithFile(kSheet, false);
    firstRefresh_ = true;
    fightKind_ = dungeonMgr::getDungeonType();
    int type =
        teamConfig::formationTypeFor(fightKind_, player::getFormationType(), dungeonMgr::getCurSDungeonSectionId());
    // The type has to be settled before the first layout, since applyDetentionMark reads it back
    // from the player model rather than from this local value.
    if (type != player::getFormationType() || teamConfig::savesFormation(fightKind_)) player::setFormationType(type);
    // Every kind may be left by the top bar's back and close buttons: the edit is a draft, dropped then.
    draft_.take();
    panel_ = kFormationPanelTag;
    openSeats_ = dungeonMgr::getCurTeamconfigEmptySeatCount();
    buildTree();
    // Either list may come back null, hence the check before it is walked. Tiles are made once
    // here for both fielded and resting heroes; later redraws only show, hide and move them.
    for (auto id :
         {player::getBattleIdListByType(g_Formation_Type_Normal), player::getRestIdListByType(g_Formation_Type_Normal)})
        if (id)
            for (auto hero : *id) tiles_[hero] = makeTile(hero);
    // makeTile also adds the tile to the hero list, so without the count check a hero already met
    // would get a second tile there, and the map would lose hold of the first.
    for (auto hero : player::getEncourageIdListByType(g_Formation_Type_Normal))
        if (!tiles_.count(hero)) tiles_[hero] = makeTile(hero);
    // A faction or arena list may name a hero the normal lists do not (never in a sound model).
    for (const auto& t : teamConfig::formationTiles())
        if (!tiles_.count(t.heroId)) tiles_[t.heroId] = makeTile(t.heroId);
    // These calls need the widgets buildTree found and the finished tiles_ map. showPanel comes
    // after the tiles because they start hidden and only its layoutHeroList call shows them.
    drawSeatLocks();
    rebuildFateCards();
    refreshFightValue();
    showPanel(kFormationPanelTag);
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
}

void teamConfigLayer::buildTree() {
    showFullScreen(kLayoutFile, kBackground, LayerPriority::NORMAL_UI_PRIORITY);
    seatArea_ = widget(kSeatAreaTag);
    heroList_ = widget<host::ui::ScrollView>(kHeroListTag);
    fateList_ = widget<host::ui::ScrollView>(kFateListTag);
    slotHolder_ = widget(kSlotHolderTag);
    // Later code uses these four pointers without null checks. A missing one is replaced by an
    // empty widget that is not attached to the screen, so drawing into it does no harm and shows
    // nothing.
    if (!seatArea_ || !heroList_ || !fateList_ || !slotHolder_) {
        Log::error("teamConfigLayer: layout lacks its seat area, lists or slot holder", kLayoutFile);
        if (!seatArea_) seatArea_ = Widget::create();
        if (!heroList_) heroList_ = host::ui::ScrollView::create();
        if (!fateList_) fateList_ = host::ui::ScrollView::create();
        if (!slotHolder_) slotHolder_ = Widget::create();
    }
    // The advanced tab only shows a toast and leaves the current panel as it is; the other two
    // switch panels through showPanel.
    for (int tab : {kFormationTabTag, kCheerTabTag, kAdvancedTabTag})
        onTap(tab, [this, tab] {
            if (tab == kAdvancedTabTag)
                smgr::OpenPopBar("高级助威即将开启");
            else
                showPanel(tab == kFormationTabTag ? kFormationPanelTag : kCheerPanelTag);
        });
    // Only one of the two buttons is shown and wired: save for the kinds that store a formation,
    // fight for the rest.
    bool saves = teamConfig::savesFormation(fightKind_);
    if (auto b = widget(kFightTag)) {
        kit::setShown(b, !saves);
        if (!saves) kit::pressable(b, [this] { fight(); });
    }
    if (auto b = widget(kSaveTag)) {
        kit::setShown(b, saves);
        if (saves) kit::pressable(b, [this] { save(false); });
    }
}

void teamConfigLayer::onEnter() {
    host::Layer::onEnter();
    // Registering comes before the dispatch so that this layer hears its own event and starts
    // doGuide.
    eventmgr::registerEvent(g_Event_Guide_TeamConfig_DelayDoGuide, this, [this](const EventArgs&) { doGuide(); });
    eventmgr::dispatchEvent(g_Event_Guide_TeamConfig_DelayDoGuide, 0.02f);
    // The state of the top menu's role plate is remembered before it is hidden, so onExit can put
    // back what was there rather than always showing it.
    plateShown_ = topMenu::getRoleDataShow();
    topMenu::SetRoleDataVisible(false);
}

void teamConfigLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Guide_TeamConfig_DelayDoGuide, this);
    // Left without a save or a battle: the lists go back to what they were when the screen opened.
    draft_.drop();
    // Runs after the draft has been settled, so the check works on the lists that stay in force
    // and not on a discarded edit.
    if (dungeonMgr::getDungeonType() == g_Dungeon_Type_Normal) player::CheckFellowCanOnFormation();
    topMenu::SetRoleDataVisible(plateShown_);
    firstRefresh_ = true;
    openSeats_ = 1;
    host::Layer::onExit();
}

// The 0 for an empty seat is the same value that putIn and doGuide take to mean no hero.
std::int64_t teamConfigLayer::seatHero(int seat) const {
    auto hero = player::getBallteFellowByIndex(seat);
    return hero ? hero->fellowId : 0;
}

host::ui::Widget* teamConfigLayer::tileOf(std::int64_t heroId) const {
    auto it = tiles_.find(heroId);
    return it == tiles_.end() ? nullptr : it->second.get();
}

// Builds one tile and hands it to two holders: the hero list as parent, and the caller's tiles_
// map for lookup. The marks get fixed tags because layoutHeroList and applyDetentionMark find them
// by tag on each redraw.
WidgetPtr teamConfigLayer::makeTile(std::int64_t heroId) {
    auto tile = host::ui::ImageView::create("ui_zhuwei_txk.png", TextureResType::PLIST);
    // With size adaptation off, the tile keeps the 107 by 107 set next instead of its picture's
    // own size, which the row layout counts on.
    tile->ignoreContentAdaptWithSize(false);
    tile->setContentSize({kTileSize, kTileSize});
    tile->setTag(teamConfig::kTileTagBase + int(heroId));
    auto head = host::ui::ImageView::create(lookOf(heroId, DB_career_resouse::col::icon_path), TextureResType::PLIST);
    head->ignoreContentAdaptWithSize(false);
    head->setContentSize({92, 92});
    head->setPosition(kTileSize / 2, kTileSize / 2 + 4);
    tile->addChild(head);
    auto name = text(lookOf(heroId, DB_career_resouse::col::name), 16, {250, 244, 228});
    name->setPosition(kTileSize / 2, 10);
    tile->addChild(name, 2);
    auto inMark = host::ui::ImageView::create("ui_zhuwei_yishangzhen.png", TextureResType::PLIST);
    inMark->setTag(kInFormationMarkTag);
    inMark->setPosition(kTileSize / 2, kTileSize - 12);
    inMark->setScale(0.7f);
    tile->addChild(inMark, 3);
    auto cheerMark = host::ui::ImageView::create("ui_zhuwei_zhuweibiao.png", TextureResType::PLIST);
    cheerMark->setTag(kCheerMarkTag);
    cheerMark->setPosition(kTileSize / 2, kTileSize - 12);
    cheerMark->setScale(0.7f);
    tile->addChild(cheerMark, 3);
    // Created without a picture; applyDetentionMark loads one when the hero's status calls for it.
    // Its z-order of 4 puts it above the name and the other two marks.
    auto detention = host::ui::ImageView::create();
    detention->setTag(kDetentionMarkTag);
    detention->setPosition(kTileSize / 2, kTileSize / 2);
    tile->addChild(detention, 4);
    kit::readableCaptions(tile);
    kit::pressable(tile, [this, heroId] { onTileTap(heroId); });
    // Stays hidden and unplaced until layoutHeroList finds the hero in the current panel's list.
    tile->setVisible(false);
    heroList_->addChild(tile);
    return tile;
}

// Both panels share the same tiles, so visibility, colour and touch are set again on each call,
// including back to the default mark. That default applies on the cheer panel and for formation
// types without detention; otherwise a darkened tile would carry its look over from one panel to
// the other.
void teamConfigLayer::applyDetentionMark(Widget& tile, std::int64_t heroId, bool cheerPanel) {
    auto mark = std::dynamic_pointer_cast<host::ui::ImageView>(tile.getChildByTag(kDetentionMarkTag));
    teamConfig::DetentionMark m;
    if (teamConfig::isDetentionType(player::getFormationType()) && !cheerPanel)
        m = teamConfig::detentionMark(player::getFellowStatusInDetention(heroId), player::getFormationType());
    if (mark) {
        mark->setVisible(!m.image.empty());
        if (!m.image.empty()) kit::loadCaption(*mark, m.image);
    }
    tile.setColor(m.dark ? kFallen : kBright);
    for (auto& c : tile.getChildren()) c->setColor(m.dark ? kFallen : kBright);
    tile.setTouchEnabled(m.touchable);
}

void teamConfigLayer::showPanel(int panelTag) {
    panel_ = panelTag;
    for (int tab : {kFormationTabTag, kCheerTabTag, kAdvancedTabTag}) {
        auto b = widget(tab);
        if (!b) continue;
        // The advanced tab never counts as chosen, so it stays bright and touchable. The chosen
        // tab takes no touches, which keeps a second tap from laying out the same panel again.
        bool chosen = (tab == kFormationTabTag && panelTag == kFormationPanelTag) ||
                      (tab == kCheerTabTag && panelTag == kCheerPanelTag);
        b->setTouchEnabled(!chosen);
        b->setBright(!chosen);
        if (auto n = b->getChildByTag(kNormalCaptionTag)) n->setVisible(!chosen);
        if (auto n = b->getChildByTag(kSelectedCaptionTag)) n->setVisible(chosen);
    }
    for (int p : {kFormationPanelTag, kCheerPanelTag, kThirdPanelTag})
        if (auto w = widget(p)) w->setVisible(p == panelTag);
    layoutHeroList();
}

// Hides all tiles, then shows and places just those in the current panel's list, so a hero who
// dropped out of the list vanishes without his tile being destroyed.
void teamConfigLayer::layoutHeroList() {
    for (auto& [id, tile] : tiles_) tile->setVisible(false);
    bool cheer = panel_ == kCheerPanelTag;
    auto list = cheer ? teamConfig::cheerTiles() : teamConfig::formationTiles();
    host::Size view = heroList_->getContentSize();
    // The inner width is never less than the view. Ten heroes need 127 * 10 = 1270: the first tile
    // is centred at 63.5 and the tenth at 1206.5, which leaves a margin of 10 at either end.
    heroList_->setInnerContainerSize({std::max(view.width, kTileStride * float(list.size())), view.height});
    float x = kTileSize / 2 + 10;
    for (const auto& t : list) {
        auto it = tiles_.find(t.heroId);
        // A hero without a tile is skipped before x moves on, so no gap is left in the row.
        if (it == tiles_.end()) continue;
        auto& tile = *it->second;
        tile.setVisible(true);
        tile.setPosition(x, view.height / 2);
        x += kTileSize + kTileGap;
        if (auto m = tile.getChildByTag(kInFormationMarkTag)) m->setVisible(t.inFormation);
        if (auto m = tile.getChildByTag(kCheerMarkTag)) m->setVisible(t.cheering);
        applyDetentionMark(tile, t.heroId, cheer);
    }
    // Cheer taps do not redraw the seats; going back to the formation panel does, because
    // showPanel lays the list out again.
    if (!cheer) placeSeatHeroes();
}

void teamConfigLayer::placeSeatHeroes() {
    float w = seatArea_->getContentSize().width;
    // Clears up to the maximum seat count, not the current one, because the line-up may have
    // shrunk since the last draw.
    for (int seat = 1; seat <= g_Max_Battle_Fellow_Count; ++seat) seatArea_->removeChildByTag(kSeatHeroBase + seat);
    for (int seat = 1; seat <= player::getFellowBattleListCount(); ++seat) {
        std::int64_t id = seatHero(seat);
        auto figure =
            host::ui::ImageView::create(lookOf(id, DB_career_resouse::col::icon_character_path), TextureResType::PLIST);
        figure->setTag(kSeatHeroBase + seat);
        // The anchor at the bottom centre makes y = 0 stand the figure on the lower edge of the
        // seat area.
        figure->setAnchorPoint({0.5f, 0});
        figure->ignoreContentAdaptWithSize(false);
        figure->setContentSize({120, 200});
        figure->setPosition(teamConfig::seatX(w, seat), 0);
        seatArea_->addChild(figure);
    }
}

void teamConfigLayer::drawSeatLocks() {
    float w = seatArea_->getContentSize().width;
    // Seats count from 1, so with 3 open the first lock goes on seat 4. When all seats are open
    // the loop does not run.
    for (int seat = openSeats_ + 1; seat <= g_Max_Battle_Fellow_Count; ++seat) {
        auto plate = host::ui::ImageView::create("ui_zhuwei_ztkp.png", TextureResType::PLIST);
        plate->setTag(kSeatLockBase + seat);
        plate->setPosition(teamConfig::seatX(w, seat), 40);
        auto level = host::ui::ImageView::create();
        kit::loadCaption(*level, teamConfig::seatLockImage(seat));
        level->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(level);
        kit::readableCaptions(plate);
        seatArea_->addChild(plate);
    }
}

// Works in two passes: cards are built and their heights summed first, then placed from the top
// down, since the inner height is known only once all cards exist. Ends by drawing the cheer slots
// and colouring the cards, so callers need not do either.
void teamConfigLayer::rebuildFateCards() {
    fateList_->removeAllChildren();
    cards_ = teamConfig::fateCards();
    float width = fateList_->getContentSize().width;
    std::vector<WidgetPtr> made;
    float total = 0;
    for (const auto& c : cards_) {
        // A heading of 70 plus 56 for each bond. Two bonds give 182, with their rows at y = 108
        // and 52.
        float h = 70 + 56.0f * float(c.bonds.size());
        auto card = host::ui::ImageView::create("ui_zhuwei_fldb.png", TextureResType::PLIST);
        card->setScale9Enabled(true);
        card->ignoreContentAdaptWithSize(false);
        card->setContentSize({width - 10, h});
        card->setTag(kFateCardBase + c.battleIndex);
        auto name = text(lookOf(c.heroId, DB_career_resouse::col::name), 24, {255, 214, 120});
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(16, h - 28);
        card->addChild(name);
        float y = h - 74;
        for (std::size_t k = 0; k < c.bonds.size(); ++k) {
            const auto& b = c.bonds[k];
            auto plate = host::ui::ImageView::create("ui_fellow_yuanfendb_01.png", TextureResType::PLIST);
            // Tags encode the bond's position: bond 1 has plate 11 and partners 13, 14 and so on.
            // colourFateCards finds the pieces by the same sums, so change both together.
            plate->setTag(int(k) * 10 + 1);
            plate->ignoreContentAdaptWithSize(false);
            plate->setContentSize({110, 34});
            plate->setPosition(70, y);
            auto bondName = text(b.name, 20, kBondOn);
            bondName->setTag(2);
            bondName->setPosition(55, 17);
            plate->addChild(bondName);
            card->addChild(plate);
            float x = 140;
            auto with = text("与", 20, {240, 234, 220});
            with->setAnchorPoint({0, 0.5f});
            with->setPosition(x, y);
            card->addChild(with);
            x += 26;
            // Partner names are stacked 22 apart in one column, the first at y + 10 and the second
            // at y - 12. They start in the "out" colour until colourFateCards sets the real one.
            for (std::size_t p = 0; p < b.partners.size(); ++p) {
                auto partner = text(lookOf(b.partners[p], DB_career_resouse::col::name), 20, kPartnerOut);
                partner->setTag(int(k) * 10 + 3 + int(p));
                partner->setAnchorPoint({0, 0.5f});
                partner->setPosition(x, y + 10 - 22.0f * float(p));
                card->addChild(partner);
            }
            auto tail = text("齐上阵," + b.attrText, 20, {240, 234, 220});
            tail->setAnchorPoint({0, 0.5f});
            tail->setPosition(x + 110, y);
            card->addChild(tail);
            y -= 56;
        }
        kit::readableCaptions(card);
        made.push_back(card);
        total += h + 10;
    }
    host::Size view = fateList_->getContentSize();
    // Cards shorter than the view still hang from its top. With a view height of 400 and cards of
    // 182 and 126, the total is 328 and inner stays 400, so the centres land at 309 and 145.
    float inner = std::max(view.height, total);
    fateList_->setInnerContainerSize({view.width, inner});
    float top = inner;
    for (auto& card : made) {
        float h = card->getContentSize().height;
        card->setPosition(view.width / 2, top - h / 2);
        top -= h + 10;
        fateList_->addChild(card);
    }
    fateList_->jumpToTop();
    drawCheerSlots();
    colourFateCards();
}

void teamConfigLayer::drawCheerSlots() {
    // Removes the slots of the previous draw by tag. The templates carry other tags, so they
    // survive and can be cloned again.
    for (int i = 1; i <= teamConfig::kMaxCheer; ++i) slotHolder_->removeChildByTag(kCheerSlotBase + i);
    auto openTemplate = host::ui::seekWidgetByTag(slotHolder_, kOpenSlotTag);
    auto lockedTemplate = host::ui::seekWidgetByTag(slotHolder_, kLockedSlotTag);
    auto slots = teamConfig::cheerSlots(player::getLevel(), player::getCurEncourageIdList());
    for (int i = 1; i <= int(slots.size()); ++i) {
        const auto& s = slots[std::size_t(i - 1)];
        WidgetPtr slot;
        if (s.kind == teamConfig::CheerSlot::Hero) {
            auto img =
                host::ui::ImageView::create(lookOf(s.heroId, DB_career_resouse::col::icon_path), TextureResType::PLIST);
            img->ignoreContentAdaptWithSize(false);
            img->setContentSize({104, 104});
            slot = img;
        } else if (s.kind == teamConfig::CheerSlot::Locked && lockedTemplate) {
            slot = lockedTemplate->clone();
            if (auto label = host::ui::seekWidgetByTag<host::ui::Text>(slot, kLockedLabelTag))
                label->setString(std::to_string(s.level) + "级开启");
        } else if (openTemplate) {
            slot = openTemplate->clone();
        }
        if (!slot) continue;
        // Two slots to a row, odd ones left and even ones right. Slots 1 and 2 are row 1 at y =
        // 240 - 125 = 115, and slot 3 starts row 2 at x = -260, y = -10.
        int row = (i + 1) / 2;
        slot->setVisible(true);
        slot->setTag(kCheerSlotBase + i);
        slot->setPosition(i % 2 == 1 ? -kSlotX : kSlotX, kSlotTopY - kSlotRowStep * float(row));
        kit::readableCaptions(slot);
        slotHolder_->addChild(slot);
    }
}

void teamConfigLayer::colourFateCards() {
    for (const auto& c : cards_) {
        auto card = fateList_->getChildByTag(kFateCardBase + c.battleIndex);
        if (!card) continue;
        for (std::size_t k = 0; k < c.bonds.size(); ++k) {
            const auto& b = c.bonds[k];
            auto plate = std::dynamic_pointer_cast<host::ui::ImageView>(card->getChildByTag(int(k) * 10 + 1));
            if (plate) {
                plate->loadTexture(b.active ? "ui_fellow_yuanfendb_01.png" : "ui_fellow_yuanfendb_02.png",
                                   TextureResType::PLIST);
                // The size is set again after the texture swap so that both plate pictures are
                // drawn at 110 by 34.
                plate->ignoreContentAdaptWithSize(false);
                plate->setContentSize({110, 34});
                if (auto name = plate->getChildByTag(2)) name->setColor(b.active ? kBondOn : kBondOff);
            }
            for (std::size_t p = 0; p < b.partners.size(); ++p)
                if (auto partner = card->getChildByTag(int(k) * 10 + 3 + int(p)))
                    partner->setColor(fateMgr::checkFellowIsEncourage(b.partners[p]) ? kPartnerIn : kPartnerOut);
        }
    }
    // The flag lets announceBonds tell the opening draw from later changes; it is cleared once
    // that first pass is done.
    floatBonds(teamConfig::announceBonds(cards_, firstRefresh_));
    firstRefresh_ = false;
}

void teamConfigLayer::floatBonds(const std::vector<std::string>& names) {
    if (names.empty()) return;
    auto host = getChildByTag(kBondFloatTag);
    if (!host) {
        auto made = host::Node::create();
        // The holder is made on first use and then reused. Its z-order of 5000 keeps the floating
        // names above the rest of the layer.
        addChild(made, kBondFloatTag, kBondFloatTag);
        host = made;
    }
    auto area = kit::visibleArea();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto label = host::Label::createWithSystemFont("缘分激活：" + names[i], "", 30);
        label->setColor({255, 228, 0});
        label->setPosition(area.at(0.5f, 0.55f));
        label->setVisible(false);
        // All labels start at the same spot, so each stays hidden until its turn, 0.6 seconds
        // after the one before. By then the earlier label has risen 45 of its 90 units. RemoveSelf
        // cleans each one up at the end.
        label->runAction(host::Sequence::create(host::DelayTime::create(0.6f * float(i)), host::Show::create(),
                                                host::MoveBy::create(1.2f, {0, 90}), host::RemoveSelf::create()));
        host->addChild(label);
    }
}

void teamConfigLayer::refreshFightValue() {
    auto holder = widget(kFightValueHolderTag);
    if (!holder) return;
    auto label = std::dynamic_pointer_cast<host::ui::Text>(holder->getChildByTag(kFightValueLabelTag));
    // The label is created on the first call and found by its tag afterwards, so later calls only
    // change its text.
    if (!label) {
        label = text("", 28, {255, 255, 255});
        label->setTag(kFightValueLabelTag);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(96, holder->getContentSize().height / 2);
        holder->addChild(label);
    }
    label->setString(std::to_string(teamConfig::fightValue()));
}

void teamConfigLayer::onTileTap(std::int64_t heroId) {
    if (panel_ == kCheerPanelTag) {
        auto result = teamConfig::tapOnCheer(heroId, player::getLevel());
        if (auto m = teamConfig::messageOf(result); !m.empty()) smgr::OpenPopBar(m);
        // Only a tap that changed the cheer list leads to a redraw; a refused one just shows its
        // message. The card set depends on the fielded heroes, so recolouring is enough here,
        // while a formation change below has to rebuild the cards.
        if (result == teamConfig::CheerTap::Left || result == teamConfig::CheerTap::Joined) {
            layoutHeroList();
            drawCheerSlots();
            colourFateCards();
        }
    } else {
        auto result = teamConfig::tapOnFormation(heroId, openSeats_);
        if (auto m = teamConfig::messageOf(result); !m.empty()) smgr::OpenPopBar(m);
        if (result == teamConfig::FormationTap::PutIn || result == teamConfig::FormationTap::TakenOut) {
            layoutHeroList();
            rebuildFateCards();
        }
    }
    refreshFightValue();
}

void teamConfigLayer::putIn(std::int64_t heroId) {
    // tapOnFormation works as a toggle, so calling it for a hero already in the formation would
    // take him out again.
    if (heroId == 0 || player::checkFellowIsInFormation(heroId)) return;
    if (teamConfig::tapOnFormation(heroId, openSeats_) == teamConfig::FormationTap::PutIn) layoutHeroList();
    refreshFightValue();
}

void teamConfigLayer::closeKeeping() {
    // Must come before the close, because leaving the screen runs onExit, which drops a draft that
    // was not kept.
    draft_.keep();
    smgr::closeCurUILayer();
}

void teamConfigLayer::save(bool fromGuide) {
    // An arena line-up is not sent from here, so this branch needs no reply and closes at once. A
    // save made by the guide skips it and goes through the request below whatever the fight kind.
    if (fightKind_ == g_Dungeon_Type_Arena && !fromGuide) {
        if (player::getFellowBattleListCount() == 0) return smgr::OpenPopBar("不能没有人上阵");
        // The arena screen sends the arena formation when it hears this.
        draft_.keep();
        eventmgr::dispatchEvent(g_Event_Refresh_Arena_TeamHead, 0);
        smgr::closeCurUILayer();
        return;
    }
    std::string battle = player::getFellowIdString();
    if (battle.empty()) {
        smgr::OpenPopBar(fromGuide ? "上阵人数不足,请至布阵页面设置上阵伙伴" : "不能没有人上阵");
        return;
    }
    // Blocks a second request while the first is waiting for its reply; the callback clears the
    // flag whether or not the save succeeded.
    if (saving_) return;
    saving_ = true;
    // The layer may be gone when the reply arrives, so the callback holds only a weak reference.
    // The reply is applied to the player model first, with or without the screen.
    auto weak = weakSelf<teamConfigLayer>();
    player::requestAdjustTeam(
        [weak, fromGuide](const std::string& reply) {
            bool ok = player::processAdjustTeam(reply);
            auto self = weak.lock();
            if (self) self->saving_ = false;
            // A layer that is alive but already off the screen must not go on: closeCurUILayer
            // would then close whichever layer is current instead.
            if (!ok || !self || !self->getParent()) return;
            if (!fromGuide) {
                player::CheckCanEquip();
                player::CheckFellowCanEvolution();
            }
            self->closeKeeping();
        },
        g_Formation_Type_Normal, battle, player::getEncourageIdString());
}

void teamConfigLayer::fight() {
    if (player::getFellowBattleListCount() == 0) return smgr::OpenPopBar("不能没有人上阵");
    if (dungeonMgr::getDungeonType() == g_Dungeon_Type_Special) {
        // Each check shows its own toast.
        if (!dungeonMgr::checkSDungeonPowerCost() || !dungeonMgr::checkSDungeonLvl()) return;
    }
    // The draft has to be kept before the battle is set up, or the chosen line-up would be dropped
    // with the screen. Only managers are used from here on, no members, since closing may release
    // the layer. If InitFightInfo fails, the screen is already closed.
    closeKeeping();
    if (!fightMgr::InitFightInfo()) return;
    smgr::setNextSceneId(g_scene_type_fight);
    smgr::changeScene();
}

void teamConfigLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row || !getParent()) return;
    auto target = teamConfig::guideTarget(guideMgr::rowInt(row, DB_guide::col::widget_tag));
    // The whole visible area is the fallback, used when the row names no target or the target is
    // missing or hidden.
    host::Rect rect = kit::visibleArea().rect();
    if (target.tag != 0) {
        Widget* w = tileOf(target.heroId);
        // A hero's tile takes precedence; without a hero or a tile for him, the widget with the
        // target tag is used.
        if (!w || target.heroId == 0) w = widget(target.tag).get();
        if (w && w->isVisibleInTree()) rect = guideMgr::widgetRect(w, row);
    }
    guideMgr::showMaskLayer(step, rect, guarded([this] { guideCallback(); }));
}

void teamConfigLayer::guideCallback() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    switch (step) {
        case 21:
        case 51:
        case 215:
        case 216:
        case 217:
        case 218:
            // The hero comes from the row of the current step, so he is put in before the guide id
            // moves on. doGuide then shows the next step on this same screen.
            putIn(teamConfig::guideTarget(guideMgr::rowInt(row, DB_guide::col::widget_tag)).heroId);
            guideMgr::modifyCurGuideId(1);
            doGuide();
            break;
        case 22:
        case 52: {
            // The guide moves on without waiting for the save's reply. A row with no jump of its
            // own (0) continues at whatever id doGuideIdJump has left current.
            int jump = guideMgr::rowInt(row, DB_guide::col::guide_jump);
            save(true);
            guideMgr::doGuideIdJump(step);
            guideMgr::doLayerGuide(jump ? jump : guideMgr::getCurGuideId());
            break;
        }
        case 219:
            // Set before fight(), which reads the dungeon type to decide whether the power and
            // level checks apply.
            dungeonMgr::setDungeonType(g_Dungeon_Type_Special);
            smgr::removeGuideLayer();
            fight();
            break;
        default: break;
    }
}
