// The hero screen's frame: its hero list, the tabs, the touches and held presses, and its life on the
// scene. The tabs' panels are drawn in FellowLayerDetail, FellowLayerLevelUp, FellowLayerEvolution,
// FellowLayerSkills and FellowLayerFates, the tutorial's steps in FellowLayerGuide.
#include "game/ui/Fellow/FellowLayer.h"

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/waveTextManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Fellow/FellowLayerWidgets.h"
#include "game/ui/Fellow/FellowTiles.h"
#include "game/ui/kit/FullScreen.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TextBMFont.h"

namespace {

using namespace kit::widgets;
using namespace fellowWidgets;

// Material slots rest at 0.7 of their layout size, not at 1, so each path that ends a press must
// put back the scale of the right kind.
constexpr float kSlotRest = 0.7f, kSlotPressed = 0.65f, kPressed = 0.95f;

// The range is half-open: the slot number is the tag less the base plus 1, so base + 2 is slot 3.
bool isExpSlot(int tag) {
    return tag >= fellowLayer::kExpSlotBase && tag < fellowLayer::kExpSlotBase + fellowView::kExpSlotCount;
}
bool isSkillButton(int tag) { return tag >= fellowLayer::kSkillButtonBase && tag < fellowLayer::kSkillButtonBase + 20; }
// Relies on the tab tags being consecutive, with the detail tab first and the fate tab last.
bool isTab(int tag) { return tag >= fellowLayer::kDetailTab && tag <= fellowLayer::kFateTab; }
bool isMaterialSlot(int tag) { return tag == 100 || tag == 101 || isExpSlot(tag) || tag == fellowLayer::kStoneSlot; }

}  // namespace

// An index or tab of 0 or less falls back to the first hero and the detail tab. The batches are
// built from the shared callback tables, so the tables must be declared ahead of them in the
// class.
fellowLayer::fellowLayer(int index, int tab)
    : fellowIndex_(index > 0 ? index : 1),
      tab_(tab > 0 ? tab : kDetailTab),
      levelEvents_(std::make_shared<fellowView::LevelUpEvents>()),
      skillEvents_(std::make_shared<fellowView::SkillEvents>()),
      levelUp_(levelEvents_),
      skills_(skillEvents_) {
    setName("fellowLayer");
    // These callbacks hold a bare this, while the tables that carry them are shared with the
    // batches; onExit empties the tables for that reason.
    levelEvents_->fed = [this] { ResetLevelUpView(false); };
    levelEvents_->confirmed = [this](const FellowPtr& hero, int lastLevel) {
        ResetTipsView();
        ResetFellowGridTips();
        // The player may have picked another hero by now, in which case only the dots are
        // refreshed. Feeding that gained no level floats nothing; going from 14 to 16 floats the
        // gains since 14.
        if (hero == selectedHero() && lastLevel < hero->level) {
            floatGains(hero->levelUpAttrImprove(lastLevel));
            ResetFightValueView();
        }
    };
    levelEvents_->putBack = [this](const FellowPtr&) {
        ResetFellowInfo();
        ResetAttrExpBar();
        updateFellowGrid();
        ResetTipsView();
    };
    skillEvents_->raised = [this](int pos) { redrawSkillRow(pos); };
    skillEvents_->settled = [this](const FellowPtr& hero, int pos, bool accepted) {
        // A row position means something only for the hero it was raised on, so a result for
        // another hero must not redraw the panel now showing.
        if (hero != selectedHero()) return;
        // The row is redrawn on refusal too, while the fight value is refreshed only when the
        // raise was accepted.
        redrawSkillRow(pos);
        if (accepted) ResetFightValueView();
    };
    // Comes last because it draws the chosen tab, which needs the members and callbacks above.
    initView();
}

fellowLayer::~fellowLayer() = default;

// The selection is a 1-based position, not a hero, so each call looks into the player's current
// list. The result can be null, as before the list has arrived.
FellowPtr fellowLayer::selectedHero() const { return player::getFellowByIndex(fellowIndex_); }

void fellowLayer::initView() {
    // The layout has to be loaded before any widget can be looked up by tag.
    showFullScreen(kLayoutFile);
    for (int tag = kDetailTab; tag <= kEquipButton; ++tag) listen(widget(tag));
    for (int tag : {kEvolveButton, kStarUpButton}) listen(widget(tag));
    // All panels start hidden; the chosen tab's drawing shows its own.
    for (int panel = 71; panel <= 76; ++panel)
        if (auto p = widget(panel)) p->setVisible(false);
    for (int k = 0; k < fellowView::kExpSlotCount; ++k)
        if (auto s = widget(kExpSlotBase + k)) s->setScale(kSlotRest);
    list_ = as<host::ui::ScrollView>(widget(kHeroList));
    if (!list_) Log::error("fellowLayer: layout lacks the hero list", kLayoutFile);
    buildHeroList();
    // Every touch stops here but those on the top bar's back and close buttons, which stand above.
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
}

// Runs when the screen is built and again when the hero list arrives, so a screen opened before
// its heroes are there fills in later. Without a tile for the selected index, no panel is drawn.
void fellowLayer::buildHeroList() {
    if (!list_) return;
    fellowTiles::fillHeroStrip(
        *list_, kTileBase, 0, [this](const WidgetPtr& t) { listen(t); }, [this](int i) { return redDot(i); });
    if (tile(fellowIndex_)) {
        ResetFellowAni();
        // resetViewByViewTag also does this, but it returns early when the evolution tab is still
        // locked; setting the buttons here keeps them matched to tab_ in that case as well.
        resetBtnStatus();
        addSelectView();
        resetViewByViewTag(tab_);
    }
}

host::ui::Widget* fellowLayer::tile(int index) const {
    if (!list_ || index < 1) return nullptr;
    // Tiles carry kTileBase plus their index. The selection ring carries kTileBase itself, which
    // is why index 0 is refused above.
    auto node = list_->getInnerContainer()->getChildByTag(kTileBase + index);
    return dynamic_cast<Widget*>(node.get());
}

bool fellowLayer::redDot(int index) const {
    // Only heroes within the battle list's count get a dot: with 5 in battle, the hero at index 6
    // has none whatever it could do.
    if (index > player::getFellowBattleListCount()) return false;
    auto hero = player::getFellowByIndex(index);
    if (!hero) return false;
    // The lock is asked about only for a hero that can evolve. The extra true differs from the tab
    // switch, which leaves it out and lets the unlock toast show.
    return (hero->canEvolution() && guideMgr::checkIsUnlock(g_Func_FellowEvo_Id, true)) || hero->canRisingStar() ||
           hero->canLevelUp();
}

void fellowLayer::addSelectView() {
    auto* t = tile(fellowIndex_);
    if (!t || !list_) return;
    // The ring is made once and then only moved, so its endless pulse is not started again on each
    // selection.
    if (!ring_) {
        auto ring = host::Sprite::createWithSpriteFrameName("ui_js_rwxzk.png");
        if (!ring) ring = host::Sprite::create();
        ring->setOpacity(100);
        ring->setAnchorPoint({0.5f, 0.5f});  // centred on the tile it marks
        ring->setTag(kTileBase);
        using namespace host;
        // One cycle lasts two seconds: it brightens while shrinking to 0.81, then dims while
        // growing back to 1.
        ring->runAction(
            RepeatForever::create(Sequence::create(Spawn::create(FadeTo::create(1, 255), ScaleTo::create(1, 0.81f)),
                                                   Spawn::create(FadeTo::create(1, 100), ScaleTo::create(1, 1)))));
        list_->addChild(ring, 1000);
        ring_ = ring;
    }
    // The tile's centre is converted into the inner container's coordinates, so the ring stays on
    // its tile as the list scrolls.
    ring_->setPosition(list_->getInnerContainer()->convertToNodeSpace(t->getWorldCenter()));
}

// ---- tabs ----

void fellowLayer::ResetFellowInfo() {
    // Redraws the current tab for the selected hero; it neither changes tab_ nor hides another
    // tab's panel.
    switch (tab_) {
        case kDetailTab: resetDetailView(); break;
        case kEvolutionTab: ResetEvolutionView(); break;
        case kStarUpTab: ResetStarUpView(); break;
        case kSkillTab: ResetSkillView(); break;
        case kLevelUpTab: ResetLevelUpView(true); break;
        case kFateTab: ResetFateView(); break;
        default: break;
    }
}

void fellowLayer::resetViewByViewTag(int tag) {
    if (!isTab(tag)) return;
    if (tag == kEvolutionTab && !guideMgr::checkIsUnlock(g_Func_FellowEvo_Id)) return;  // the unlock toast shows
    // A panel's tag is its tab's tag plus 40. The old panel must be hidden before tab_ is
    // overwritten, since its tag comes from there.
    if (auto p = widget(tab_ + 40)) p->setVisible(false);
    tab_ = tag;
    ResetFellowInfo();
    resetBtnStatus();
}

void fellowLayer::resetBtnStatus() {
    // The fate tab has no captions of its own.
    for (int t = kDetailTab; t <= kFateTab; ++t)
        kit::showTab(root_, t, t == tab_, t < kFateTab ? 40 + 2 * (t - kDetailTab) : -1);
    setEvoBtnStatus(tab_ == kEvolutionTab);
    setStarUpBtnStatus(tab_ == kStarUpTab);
    setSkillUpBtnStatus(tab_ == kSkillTab);
    setLevelUpBtnStatus(tab_ == kLevelUpTab);
}

void fellowLayer::selectHero(int index) {
    if (index == fellowIndex_ || !tile(index)) return;
    // The index changes first because the calls below find their hero and tile through it.
    fellowIndex_ = index;
    ResetFellowAni();
    ResetFellowInfo();
    addSelectView();
}

void fellowLayer::ResetFellowGridTips() {
    // Goes over all heroes, not just those in battle, so a hero that no longer qualifies loses its
    // dot.
    for (int i = 1, n = player::getFellowCount(); i <= n; ++i)
        if (auto* t = tile(i)) fellowTiles::setTipDot(*t, redDot(i));
}

// Brings the selected tile up to date in place, without rebuilding the list and so without
// disturbing its scroll position.
void fellowLayer::updateFellowGrid() {
    auto* t = tile(fellowIndex_);
    auto hero = selectedHero();
    if (!t || !hero) return;
    fellowTiles::setLevel(*t, hero->level);
    if (auto row = DB_evolution::getDataById(hero->evoLevel))
        fellowTiles::setQuality(*t, int((*row)[DB_evolution::col::quality].integer()));
    fellowTiles::setStars(*t, hero->starLevel);
    fellowTiles::setTipDot(*t, redDot(fellowIndex_));
}

// ---- material slots ----

// The count under a material slot, in the given font; hidden when empty.
void fellowLayer::showCount(Widget& slot, const std::string& text, const std::string& fnt) {
    auto count = as<host::ui::TextBMFont>(host::ui::seekWidgetByName(slot.shared_from_this(), "count"));
    if (!count) return;
    count->setFntFile(fnt);
    count->setString(text);
    count->setVisible(!text.empty());
}

// ---- touches ----

void fellowLayer::onWidgetTouch(Widget* widget, TouchEventType type) {
    int tag = widget->getTag();
    bool slot = isMaterialSlot(tag);
    switch (type) {
        case TouchEventType::BEGAN:
            if (slot)
                widget->setScale(kSlotPressed);
            else if (!isTab(tag))
                widget->setScale(kPressed);
            onPress(tag);
            break;
        case TouchEventType::MOVED: widget->setScale(slot ? kSlotPressed : kPressed); break;
        case TouchEventType::ENDED:
            // The scale is restored before onRelease runs, because that call may close this
            // screen.
            widget->setScale(slot ? kSlotRest : 1);
            onRelease(tag);
            break;
        case TouchEventType::CANCELED:
            widget->setScale(slot ? kSlotRest : 1);
            onCancel(tag);
            break;
    }
}

void fellowLayer::onPress(int tag) {
    if (isExpSlot(tag)) {
        amgr::playEffect("ui_click.mp3");
        // The first portion is fed at touch down. Only if it was taken does the repeat start, and
        // held_ then tells frame() which batch to continue.
        if (levelUp_.press(selectedHero(), tag - kExpSlotBase + 1) == fellowView::LevelUpBatch::Outcome::Fed) {
            held_ = Held::ExpSlot;
            repeat_.start();
        }
    } else if (isSkillButton(tag)) {
        amgr::playEffect("ui_click.mp3");
        SkillLevelUpClick(tag - kSkillButtonBase + 1, true);
    } else if (isTab(tag)) {
        amgr::playEffect("ui_change.mp3");
        // Tabs switch on touch down, not on release; pressing the current one only plays the
        // sound.
        if (tag != tab_) resetViewByViewTag(tag);
    }
}

void fellowLayer::onRelease(int tag) {
    if (isExpSlot(tag)) {
        // The repeat ends before the batch is sent, so no further portion can slip in behind the
        // request. A short tap takes the same path with a single portion.
        stopRepeat();
        FellowLevelUpClick();
        return;
    }
    if (isSkillButton(tag)) {
        stopRepeat();
        skillLevelUp();
        return;
    }
    if (tag == kStoneSlot) {
        amgr::playEffect("ui_click.mp3");
        if (auto hero = selectedHero())
            smgr::openScreen(g_common_ui_Item_Gain_Path, int(fellowView::soulStoneOf(*hero)));
    } else if (tag == 100 || tag == 101) {
        amgr::playEffect("ui_click.mp3");
        // Tags 100 and 101 stand for materials 1 and 2.
        openItemGainLayer(tag - 99);
    } else if (tag > kTileBase) {
        // Any tag above kTileBase is taken for a hero tile here, so the special slots are tested
        // earlier, and a button tested further down must have a tag no higher than kTileBase.
        amgr::playEffect("ui_click.mp3");
        selectHero(tag - kTileBase);
    } else if (tag == kEquipButton) {
        amgr::playEffect("ui_click.mp3");
        smgr::openScreen(g_common_ui_equip);
        smgr::closeUILayerByLayerId(g_common_ui_fellow);
    } else if (tag == kStarUpButton) {
        amgr::playEffect("ui_click.mp3");
        StarUpClick();
    } else if (tag == kEvolveButton) {
        amgr::playEffect("ui_click.mp3");
        EvolutionClick();
    }
}

void fellowLayer::onCancel(int tag) {
    if (!repeat_.running()) return;
    // A held press that is cancelled ends like a release: what the repeat already applied on the
    // client is sent.
    stopRepeat();
    if (isExpSlot(tag)) FellowLevelUpClick();
    if (isSkillButton(tag)) skillLevelUp();
}

void fellowLayer::stopRepeat() {
    repeat_.stop();
    held_ = Held::None;
}

void fellowLayer::frame() {
    // True only on frames where the next repeated step is due.
    if (!repeat_.frame()) return;
    auto hero = selectedHero();
    if (held_ == Held::ExpSlot) {
        // Running out of items ends the feeding, as running out of money ends the skill raising
        // below. This stops only the repeat; the batch is still sent by the release, a cancel or
        // onExit.
        if (levelUp_.step(hero) == fellowView::LevelUpBatch::Outcome::NoItem) stopRepeat();
    } else if (held_ == Held::Skill) {
        if (skills_.step(hero) == fellowView::SkillBatch::Outcome::ShortOfMoney) stopRepeat();
    }
}

void fellowLayer::floatGains(const std::optional<AttrGainList>& gains) {
    if (gains)
        if (auto host = waveTextMgr::setWaveText(*gains, g_waveType_Attr)) smgr::playWaveTxt(host);
    // Released even when there were no gains to float.
    fellow::releaseWaveTxtTable();
}

// ---- life ----

void fellowLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_Fellow_LevelUp, this, [this](const EventArgs&) { updateFellowGrid(); });
    eventmgr::registerEvent(g_Event_Refresh_ItemGainPath, this, [this](const EventArgs&) { ResetFellowInfo(); });
    // Registered under this screen as the key; each event added here needs its matching removal in
    // onExit.
    eventmgr::registerEvent(g_Event_Fellow_List_Arrived, this, [this](const EventArgs&) { buildHeroList(); });
    scheduleUpdate([this](float) { frame(); });
    std::string section = std::to_string(netmgr::getCurUserInfo().character_ID);
    // The tutorial starts once per character: the cookie is kept under the character's id, and
    // guide 310 is set only if no other guide is in progress. In that case the cookie stays
    // unwritten, so a later visit can still start it.
    if (!tool::readCookie(section, kGuideCookie) && !guideMgr::getGuideInfoById(guideMgr::getCurGuideId())) {
        guideMgr::setCurGuideId(310);
        tool::writeCookie(section, kGuideCookie, 1);
    }
    doGuide();
}

void fellowLayer::onExit() {
    // A press still held when the screen goes ends here: its batch is sent, so the server keeps what
    // the client already applied.
    unscheduleUpdate();
    stopRepeat();
    // Both batches go out while the callbacks are still in place. The tables are emptied right
    // after, so a reply that comes later cannot call into a screen that is gone.
    FellowLevelUpClick();
    skillLevelUp();
    *levelEvents_ = {};
    *skillEvents_ = {};
    retire();
    eventmgr::unregisterEvent(g_Event_Fellow_LevelUp, this);
    eventmgr::unregisterEvent(g_Event_Refresh_ItemGainPath, this);
    eventmgr::unregisterEvent(g_Event_Fellow_List_Arrived, this);
    player::CheckFellowCanEvolution();
    // An overlay aimed at this screen's widgets would stand over whatever comes next and take its taps.
    if (guideMgr::rowText(guideMgr::getGuideInfoById(guideMgr::getCurGuideId()), DB_guide::col::bg_class) ==
        "fellowLayer")
        smgr::removeGuideLayer();
    host::Layer::onExit();
}
