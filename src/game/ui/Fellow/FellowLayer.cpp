#include "game/ui/Fellow/FellowLayer.h"

#include <algorithm>
#include <cmath>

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
#include "game/mgr/attrManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/waveTextManager.h"
#include "game/state/stateDefine.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Fellow/FateCard.h"
#include "game/ui/Fellow/FellowTiles.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/FullScreen.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Layout.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace {

using namespace kit::widgets;

constexpr const char* kGreenFont = "fonts/fellowGreenNum.fnt";
constexpr const char* kRedFont = "fonts/fellowRedNum.fnt";
constexpr const char* kGreyFont = "fonts/fellowGreyNum.fnt";
constexpr const char* kBagFont = "fonts/bagWhiteNum.fnt";
constexpr float kSlotRest = 0.7f, kSlotPressed = 0.65f, kPressed = 0.95f;
constexpr float kStarStep = 30;
constexpr int kEvoTopSlotFrame = 1;
// Places of the evolution material slots in their panel: one material in the middle, two side by side.
constexpr host::Vec2 kEvoSlotMiddle{278, 130}, kEvoSlotLeft{218, 130}, kEvoSlotRight{338, 130};

bool isExpSlot(int tag) {
    return tag >= fellowLayer::kExpSlotBase && tag < fellowLayer::kExpSlotBase + fellowView::kExpSlotCount;
}
bool isSkillButton(int tag) { return tag >= fellowLayer::kSkillButtonBase && tag < fellowLayer::kSkillButtonBase + 20; }
bool isTab(int tag) { return tag >= fellowLayer::kDetailTab && tag <= fellowLayer::kFateTab; }
bool isMaterialSlot(int tag) { return tag == 100 || tag == 101 || isExpSlot(tag) || tag == fellowLayer::kStoneSlot; }

// The grade badge of an evolution grade.
std::string gradeFrame(int grade) { return "ui_fellow_jie_" + std::to_string(grade) + ".png"; }

template <class T>
std::shared_ptr<T> as(const WidgetPtr& w) {
    return std::dynamic_pointer_cast<T>(w);
}

void setText(const WidgetPtr& w, const std::string& text) {
    if (w) kit::setLabelText(*w, text);
}

// Progress within the level and its span; none when the level's row is missing.
struct ExpProgress {
    std::int64_t progress = 0, span = 0;
};
std::optional<ExpProgress> expProgress(const fellow& hero) {
    auto row = DB_exp_career::getDataById(hero.level);
    if (!row) return std::nullopt;
    ExpProgress p;
    p.span = (*row)[DB_exp_career::col::per_exp].integer();
    p.progress = hero.getExp();
    if (hero.level > 1)
        if (auto prev = DB_exp_career::getDataById(hero.level - 1))
            p.progress -= (*prev)[DB_exp_career::col::exp].integer();
    return p;
}

void showBar(const WidgetPtr& barWidget, const fellow& hero, bool withText) {
    auto bar = as<host::ui::LoadingBar>(barWidget);
    auto p = expProgress(hero);
    if (!bar || !p) return;
    bar->setPercent(p->span > 0 ? float(p->progress) * 100.0f / float(p->span) : 0.0f);
    if (withText)
        if (auto text = host::ui::seekWidgetByName(bar, "expText"))
            setText(text, std::to_string(p->progress) + "/" + std::to_string(p->span));
}

}  // namespace

fellowLayer::fellowLayer(int index, int tab)
    : fellowIndex_(index > 0 ? index : 1),
      tab_(tab > 0 ? tab : kDetailTab),
      levelEvents_(std::make_shared<fellowView::LevelUpEvents>()),
      skillEvents_(std::make_shared<fellowView::SkillEvents>()),
      levelUp_(levelEvents_),
      skills_(skillEvents_) {
    setName("fellowLayer");
    levelEvents_->fed = [this] { ResetLevelUpView(false); };
    levelEvents_->confirmed = [this](const FellowPtr& hero, int lastLevel) {
        ResetTipsView();
        ResetFellowGridTips();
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
        if (hero != selectedHero()) return;
        redrawSkillRow(pos);
        if (accepted) ResetFightValueView();
    };
    initView();
}

fellowLayer::~fellowLayer() = default;

FellowPtr fellowLayer::selectedHero() const { return player::getFellowByIndex(fellowIndex_); }

void fellowLayer::initView() {
    showFullScreen(kLayoutFile);
    for (int tag = kDetailTab; tag <= kEquipButton; ++tag) listen(widget(tag));
    for (int tag : {kEvolveButton, kStarUpButton}) listen(widget(tag));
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

void fellowLayer::buildHeroList() {
    if (!list_) return;
    fellowTiles::fillHeroStrip(
        *list_, kTileBase, 0, [this](const WidgetPtr& t) { listen(t); }, [this](int i) { return redDot(i); });
    if (tile(fellowIndex_)) {
        ResetFellowAni();
        resetBtnStatus();
        addSelectView();
        resetViewByViewTag(tab_);
    }
}

host::ui::Widget* fellowLayer::tile(int index) const {
    if (!list_ || index < 1) return nullptr;
    auto node = list_->getInnerContainer()->getChildByTag(kTileBase + index);
    return dynamic_cast<Widget*>(node.get());
}

bool fellowLayer::redDot(int index) const {
    if (index > player::getFellowBattleListCount()) return false;
    auto hero = player::getFellowByIndex(index);
    if (!hero) return false;
    return (hero->canEvolution() && guideMgr::checkIsUnlock(g_Func_FellowEvo_Id, true)) || hero->canRisingStar() ||
           hero->canLevelUp();
}

void fellowLayer::addSelectView() {
    auto* t = tile(fellowIndex_);
    if (!t || !list_) return;
    if (!ring_) {
        auto ring = host::Sprite::createWithSpriteFrameName("ui_js_rwxzk.png");
        if (!ring) ring = host::Sprite::create();
        ring->setOpacity(100);
        ring->setAnchorPoint({0.5f, 0.5f});  // centred on the tile it marks
        ring->setTag(kTileBase);
        using namespace host;
        ring->runAction(
            RepeatForever::create(Sequence::create(Spawn::create(FadeTo::create(1, 255), ScaleTo::create(1, 0.81f)),
                                                   Spawn::create(FadeTo::create(1, 100), ScaleTo::create(1, 1)))));
        list_->addChild(ring, 1000);
        ring_ = ring;
    }
    ring_->setPosition(list_->getInnerContainer()->convertToNodeSpace(t->getWorldCenter()));
}

// ---- tabs ----

void fellowLayer::ResetFellowInfo() {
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
    fellowIndex_ = index;
    ResetFellowAni();
    ResetFellowInfo();
    addSelectView();
}

void fellowLayer::ResetFellowGridTips() {
    for (int i = 1, n = player::getFellowCount(); i <= n; ++i)
        if (auto* t = tile(i)) fellowTiles::setTipDot(*t, redDot(i));
}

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

// ---- header ----

void fellowLayer::ResetFellowAni() {
    auto hero = selectedHero();
    if (!hero || !hero->resouseData) return;
    const auto& look = *hero->resouseData;
    if (auto holder = widget(50)) {
        holder->removeAllChildren();
        host::Size s = holder->getContentSize();
        auto skeleton =
            host::SkeletonAnimation::createWithFile(look[DB_career_resouse::col::res_json_path].toText(),
                                                    look[DB_career_resouse::col::res_atlas_path].toText(), 1);
        if (skeleton) {
            skeleton->setAnimation(0, g_Role_Action_AtkIdle, true);
            skeleton->setPosition(s.width / 2, s.height * 0.2f);
            holder->addChild(skeleton);
        }
    }
    if (auto plate = widget(10)) {
        auto name = as<host::ui::ImageView>(
            plate->getChildByTag(1) ? std::dynamic_pointer_cast<Widget>(plate->getChildByTag(1)) : nullptr);
        if (!name) {
            name = host::ui::ImageView::create();
            name->setTag(1);
            host::Size s = plate->getContentSize();
            name->setPosition({s.width / 2, s.height / 2});
            plate->addChild(name);
        }
        name->loadTexture(look[DB_career_resouse::col::name_path].toText(), TextureResType::PLIST);
    }
    bool grell = hero->roleData && (*hero->roleData)[DB_career::col::careertype].integer() == g_Career_Grell_Type;
    if (auto m = widget(62)) m->setVisible(grell);
    if (auto m = widget(63)) m->setVisible(!grell);
    ResetStarView();
    ResetEvoLevelView();
    ResetFightValueView();
    ResetTipsView();
    ResetAttrExpBar();
}

void fellowLayer::ResetStarView() {
    auto hero = selectedHero();
    auto row = widget(52);
    if (!hero || !row) return;
    row->removeAllChildren();
    for (int i = 1; i <= g_Max_Fellow_Star; ++i) {
        auto star =
            host::Sprite::createWithSpriteFrameName(i <= hero->starLevel ? "ui_txk_xxx.png" : "ui_txk_xxx2.png");
        if (!star) continue;
        star->setPosition(15 + float(i - 1) * kStarStep, row->getContentSize().height / 2);
        row->addChild(star);
    }
}

void fellowLayer::ResetEvoLevelView() {
    auto hero = selectedHero();
    auto holder = widget(54);
    if (!hero || !holder) return;
    holder->removeAllChildren();
    auto badge = host::Sprite::createWithSpriteFrameName(gradeFrame(hero->evoLevel));
    if (!badge) return;
    host::Size s = holder->getContentSize();
    badge->setPosition(s.width / 2, s.height / 2);
    holder->addChild(badge);
}

void fellowLayer::ResetFightValueView() {
    auto hero = selectedHero();
    if (!hero) return;
    // The bonuses as the lineup gives them now, also for a hero outside the battle list.
    fateMgr::initEncourageListOfFellow(hero);
    attrMgr::countFellowAttr(hero);
    setText(widget(55), std::to_string(attrMgr::CountFightValue(hero)));
}

void fellowLayer::ResetTipsView() {
    auto hero = selectedHero();
    bool inBattle = hero && fellowIndex_ <= player::getFellowBattleListCount();
    if (auto d = widget(602))
        d->setVisible(inBattle && hero->canEvolution() && guideMgr::checkIsUnlock(g_Func_FellowEvo_Id, true));
    if (auto d = widget(603)) d->setVisible(inBattle && hero->canRisingStar());
    if (auto d = widget(605)) d->setVisible(inBattle && hero->canLevelUp());
}

void fellowLayer::ResetAttrExpBar() {
    auto hero = selectedHero();
    if (!hero) return;
    setText(widget(53), std::to_string(hero->level));
    showBar(widget(60), *hero, true);
}

// ---- detail ----

void fellowLayer::resetDetailView() {
    auto hero = selectedHero();
    auto panel = widget(71);
    if (!hero || !panel) return;
    panel->setVisible(true);
    fateMgr::initEncourageListOfFellow(hero);
    attrMgr::countFellowAttr(hero);
    setText(widget(22), std::to_string(hero->level));
    showBar(widget(23), *hero, false);
    for (int k = 0; k < g_Fellow_Attr_Count; ++k)
        setText(widget(24 + k), std::to_string(std::int64_t(hero->baseAttr[std::size_t(k)])));
}

// ---- level-up ----

void fellowLayer::showCount(Widget& slot, const std::string& text, const std::string& fnt) {
    auto count = as<host::ui::TextBMFont>(host::ui::seekWidgetByName(slot.shared_from_this(), "count"));
    if (!count) return;
    count->setFntFile(fnt);
    count->setString(text);
    count->setVisible(!text.empty());
}

void fellowLayer::ResetLevelUpView(bool rebuildTile) {
    auto hero = selectedHero();
    auto panel = widget(75);
    if (!hero || !panel) return;
    panel->setVisible(true);
    if (rebuildTile)
        if (auto holder = widget(216)) {
            holder->removeAllChildren();
            auto t = fellowTiles::heroTile(hero->fellowId, fellowTiles::kKindFellow, true);
            host::Size s = holder->getContentSize();
            t->setPosition({s.width / 2, s.height / 2});
            holder->addChild(t);
        }
    ResetAttrExpBar();
    setText(widget(212), std::to_string(hero->level));
    showBar(widget(214), *hero, true);
    for (int k = 1; k <= fellowView::kExpSlotCount; ++k) {
        auto slot = as<host::ui::ImageView>(widget(kExpSlotBase + k - 1));
        auto s = fellowView::expSlot(k);
        if (!slot || !s || !s->item) continue;
        slot->loadTexture("ui_bagk_" + std::to_string((*s->item)[DB_item::col::quality].integer()) + ".png",
                          TextureResType::PLIST);
        if (auto icon = as<host::ui::ImageView>(host::ui::seekWidgetByName(slot, "icon"))) {
            icon->loadTexture((*s->item)[DB_item::col::icon].toText(), TextureResType::PLIST);
            icon->setVisible(true);
        }
        showCount(*slot, std::to_string(fellowView::expSlotCount(k)), kBagFont);
        listen(slot);
        slot->setTouchEnabled(tab_ == kLevelUpTab);
    }
}

void fellowLayer::setLevelUpBtnStatus(bool enabled) {
    for (int k = 0; k < fellowView::kExpSlotCount; ++k)
        if (auto s = widget(kExpSlotBase + k)) s->setTouchEnabled(enabled);
}

void fellowLayer::FellowLevelUpClick() { levelUp_.send(selectedHero()); }

// ---- evolution ----

void fellowLayer::ResetEvolutionView() {
    auto hero = selectedHero();
    auto panel = widget(72);
    if (!hero || !panel) return;
    panel->setVisible(true);
    auto slotA = as<host::ui::ImageView>(widget(100)), slotB = as<host::ui::ImageView>(widget(101));
    auto clearSlot = [&](const std::shared_ptr<host::ui::ImageView>& s) {
        if (!s) return;
        if (auto icon = host::ui::seekWidgetByName(s, "icon")) icon->setVisible(false);
        showCount(*s, "", kGreenFont);
    };
    clearSlot(slotA);
    clearSlot(slotB);
    auto change = widget(110);
    if (change) change->removeAllChildren();
    for (int tag : {106, 107})
        if (auto x = widget(tag)) x->removeAllChildren();
    auto next = DB_evolution::getDataById(hero->evoLevel + 1);
    if (!next) {
        for (auto& s : {slotA, slotB}) {
            if (!s) continue;
            s->setVisible(true);
            s->loadTexture("ui_bagk_" + std::to_string(kEvoTopSlotFrame) + ".png", TextureResType::PLIST);
            s->setTouchEnabled(false);
        }
        if (slotA) slotA->setPosition(kEvoSlotLeft);
        if (slotB) slotB->setPosition(kEvoSlotRight);
        setText(widget(114), " ");
        if (auto x = widget(115)) x->setVisible(false);
        if (auto x = widget(116)) x->setVisible(true);
        listen(widget(kEvolveButton));
        return;
    }
    auto materials = tables::parseItemCountList((*next)[DB_evolution::col::material].toText());
    if (materials.size() == 1) {
        if (slotA) slotA->setPosition(kEvoSlotMiddle);
        if (slotB) {
            slotB->setVisible(false);
            slotB->setTouchEnabled(false);
        }
    } else if (slotA) {
        slotA->setPosition(kEvoSlotLeft);
        if (slotB) slotB->setPosition(kEvoSlotRight);
    }
    for (std::size_t k = 0; k < materials.size() && k < 2; ++k) {
        auto slot = k == 0 ? slotA : slotB;
        if (!slot) continue;
        slot->setVisible(true);
        auto item = DB_item::getDataById(materials[k].itemId);
        if (!item) continue;
        listen(slot);
        slot->setTouchEnabled(tab_ == kEvolutionTab);
        slot->loadTexture("ui_bagk_" + std::to_string((*item)[DB_item::col::quality].integer()) + ".png",
                          TextureResType::PLIST);
        if (auto icon = as<host::ui::ImageView>(host::ui::seekWidgetByName(slot, "icon"))) {
            icon->loadTexture((*item)[DB_item::col::icon].toText(), TextureResType::PLIST);
            icon->setVisible(true);
        }
        auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, materials[k].itemId);
        std::int64_t have = entry ? entry->getItemBaseInfo().itemCount : 0;
        showCount(*slot, std::to_string(have) + "/" + std::to_string(materials[k].count),
                  have >= materials[k].count ? kGreenFont : kRedFont);
    }
    listen(widget(kEvolveButton));
    if (change) {
        host::Size s = change->getContentSize();
        if (auto cur = host::Sprite::createWithSpriteFrameName(gradeFrame(hero->evoLevel))) {
            cur->setScale(0.8f);
            cur->setPosition(s.width * 0.25f, s.height / 2);
            change->addChild(cur);
        }
        if (auto arrow = host::ui::Text::create("→", "", 30)) {
            arrow->setPosition({s.width / 2, s.height / 2});
            change->addChild(arrow);
        }
        if (auto nxt = host::Sprite::createWithSpriteFrameName(gradeFrame(hero->evoLevel + 1))) {
            nxt->setScale(0.8f);
            nxt->setPosition(s.width * 0.75f, s.height / 2);
            change->addChild(nxt);
        }
    }
    // The next grade that unlocks a skill the hero lacks.
    const auto& ids = hero->skillIds();
    for (int g = hero->evoLevel + 1; g <= g_Max_Fellow_Evo; ++g) {
        auto row = DB_evolution::getDataById(g);
        if (!row) continue;
        int pos = int((*row)[DB_evolution::col::unlock_skill].integer());
        if (pos < 1 || pos > int(ids.size()) || hero->checkSkillIsUnlock(ids[std::size_t(pos - 1)])) continue;
        if (auto holder = widget(106)) {
            if (auto badge = host::Sprite::createWithSpriteFrameName(gradeFrame(g))) {
                badge->setScale(0.5f);
                badge->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
                holder->addChild(badge);
            }
        }
        if (auto holder = widget(107); holder)
            if (auto skill = DB_skill::getDataById(ids[std::size_t(pos - 1)]))
                if (auto icon = host::Sprite::createWithSpriteFrameName((*skill)[DB_skill::col::icon].toText())) {
                    host::Size s = holder->getContentSize();
                    icon->setScale(0.55f);
                    icon->setPosition(s.width / 2, s.height / 2);
                    holder->addChild(icon);
                }
        break;
    }
    setText(widget(114), "lv" + std::to_string((*next)[DB_evolution::col::level_limit].integer()));
    bool allOpen = hero->checkSkillIsAllOpen();
    if (auto x = widget(115)) x->setVisible(!allOpen);
    if (auto x = widget(116)) x->setVisible(allOpen);
}

void fellowLayer::setEvoBtnStatus(bool enabled) {
    if (auto b = widget(kEvolveButton)) b->setTouchEnabled(enabled);
    auto hero = selectedHero();
    auto next = hero ? DB_evolution::getDataById(hero->evoLevel + 1) : nullptr;
    if (!next) return;
    auto materials = tables::parseItemCountList((*next)[DB_evolution::col::material].toText());
    for (std::size_t k = 0; k < materials.size() && k < 2; ++k)
        if (auto s = widget(100 + int(k))) s->setTouchEnabled(enabled);
}

void fellowLayer::EvolutionClick() {
    auto hero = selectedHero();
    if (!hero) return;
    auto check = fellowView::checkEvolution(hero);
    if (auto* toast = std::get_if<std::string>(&check)) {
        if (!toast->empty()) smgr::OpenPopBar(*toast);
        return;
    }
    fellowView::sendEvolution(hero, std::get<fellowView::EvolutionAsk>(check), lifetime(),
                              [this](const fellowView::StepDone& done) { stepDone(done, 2); });
}

void fellowLayer::stepDone(const fellowView::StepDone& done, int mode) {
    auto hero = selectedHero();
    floatGains(done.gains);
    if (mode == 2) {
        ResetEvolutionView();
        ResetFellowGridTips();
        ResetEvoLevelView();
    } else {
        ResetStarUpView();
        ResetStarView();
    }
    updateFellowGrid();
    ResetTipsView();
    if (hero) smgr::openScreen(g_common_ui_starUp, hero, mode, int(done.unlockedSkill));
    ResetFightValueView();
}

// ---- star-up ----

void fellowLayer::ResetStarUpView() {
    auto hero = selectedHero();
    auto panel = widget(73);
    if (!hero || !panel) return;
    panel->setVisible(true);
    auto cur = hero->getStarData(hero->starLevel);
    if (!cur) return;
    for (int i = 1; i <= g_Max_Fellow_Star; ++i) {
        if (auto s = widget(319 + i)) s->setVisible(i <= hero->starLevel);
        if (auto s = widget(309 + i)) s->setVisible(i > hero->starLevel);
    }
    auto next = hero->getStarData(hero->starLevel + 1);
    if (auto slot = as<host::ui::ImageView>(widget(kStoneSlot))) {
        std::int64_t stoneId = fellowView::soulStoneOf(*hero);
        auto stone = DB_item::getDataById(stoneId);
        bool hasPaths =
            stone && (*stone)[DB_item::col::path].toText() != "nil" && !(*stone)[DB_item::col::path].toText().empty();
        listen(slot);
        slot->setTouchEnabled(hasPaths && tab_ == kStarUpTab);
        auto icon = as<host::ui::ImageView>(host::ui::seekWidgetByName(slot, "icon"));
        if (icon) icon->setVisible(false);
        showCount(*slot, "", kGreenFont);
        listen(widget(kStarUpButton));
        auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, stoneId);
        std::int64_t have = entry ? entry->getItemBaseInfo().itemCount : 0;
        if (icon && stone && (entry || next)) {
            icon->loadTexture((*stone)[DB_item::col::icon].toText(), TextureResType::PLIST);
            icon->setVisible(true);
        }
        if (next) {
            std::int64_t need = (*next)[DB_rising_star::col::material_num].integer();
            showCount(*slot, std::to_string(have) + "/" + std::to_string(need), have >= need ? kGreenFont : kRedFont);
        }
    }
    auto gains = hero->risingStarAttrImprove();
    fellow::releaseWaveTxtTable();
    for (int k = 0; k < 4; ++k)
        setText(widget(341 + k),
                std::to_string(gains && std::size_t(k) < gains->size() ? (*gains)[std::size_t(k)][1] : 0));
}

void fellowLayer::setStarUpBtnStatus(bool enabled) {
    if (auto b = widget(kStarUpButton)) b->setTouchEnabled(enabled);
    if (!selectedHero()) return;
    auto stone = DB_item::getDataById(fellowView::soulStoneOf(*selectedHero()));
    bool hasPaths = stone && (*stone)[DB_item::col::path].toText() != "nil";
    if (auto s = widget(kStoneSlot)) s->setTouchEnabled(enabled && hasPaths);
}

void fellowLayer::StarUpClick() {
    auto hero = selectedHero();
    if (!hero) return;
    auto check = fellowView::checkStarUp(hero);
    if (auto* toast = std::get_if<std::string>(&check)) {
        if (!toast->empty()) smgr::OpenPopBar(*toast);
        return;
    }
    fellowView::sendStarUp(hero, std::get<fellowView::StarUpAsk>(check), lifetime(),
                           [this](const fellowView::StepDone& done) { stepDone(done, 1); });
}

// ---- skills ----

void fellowLayer::ResetSkillView() {
    auto hero = selectedHero();
    auto panel = widget(74);
    auto view = as<host::ui::ScrollView>(widget(kSkillList));
    if (!hero || !panel || !view) return;
    panel->setVisible(true);
    view->removeAllChildren();
    const auto& ids = hero->skillIds();
    float height = float(ids.size()) * kSkillRowHeight;
    view->setInnerContainerSize({kSkillRowWidth, std::max(height, view->getContentSize().height)});
    float top = view->getInnerContainerSize().height;
    for (std::size_t i = 0; i < ids.size() && i < 20; ++i) {
        int pos = int(i) + 1;
        auto skill = DB_skill::getDataById(ids[i]);
        if (!skill) continue;
        auto row = host::ui::Layout::create();
        row->setContentSize({kSkillRowWidth, kSkillRowHeight});
        row->setTag(kSkillRowBase + int(i));
        row->setPosition({0, top - float(pos) * kSkillRowHeight});
        view->addChild(row, 0);
        auto t = fellowTiles::skillTile(ids[i], hero);
        t->setTag(pos);
        t->setPosition({60, 70});
        row->addChild(t);
        fellowTiles::setSkillTooltip(*t, tab_ == kSkillTab);
        auto name = host::ui::Text::create((*skill)[DB_skill::col::name].toText(), "", 21);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition({130, 96});
        row->addChild(name);
        auto sep = host::ui::ImageView::create("ui_fgt.png", TextureResType::PLIST);
        sep->setPosition({kSkillRowWidth / 2, 2});
        row->addChild(sep);
        SkillRecord* record = hero->getSkillDataByPos(pos);
        if (record) {
            auto plate = host::ui::ImageView::create("ui_tt_sjqb_db.png", TextureResType::PLIST);
            plate->setPosition({250, 50});
            row->addChild(plate);
            auto coin = host::ui::ImageView::create("ui_zcj_zy_q.png", TextureResType::PLIST);
            coin->setPosition({206, 50});
            row->addChild(coin);
            auto cost = host::ui::TextBMFont::create("", kGreyFont);
            cost->setTag(kSkillCostBase + int(i));
            cost->setPosition(kSkillCostAt);
            row->addChild(cost);
            auto button = host::ui::Button::create("ui_erji_button_zd01.png", "ui_erji_button_zd02.png",
                                                   "ui_erji_button_zd01.png", TextureResType::PLIST);
            button->setTag(kSkillButtonBase + int(i));
            button->setPosition({430, 50});
            auto caption = host::ui::ImageView::create("ui_fl_botton_wz_sj.png", TextureResType::PLIST);
            caption->setPosition({button->getContentSize().width / 2, button->getContentSize().height / 2});
            button->addChild(caption);
            listen(button);
            button->setTouchEnabled(tab_ == kSkillTab);
            row->addChild(button);
            auto badge = host::ui::ImageView::create("ui_bagk_ht.png", TextureResType::PLIST);
            badge->setPosition({60, 14});
            row->addChild(badge);
            auto level = host::ui::Text::create("", "", 20);
            level->setTag(kSkillLevelBase + int(i));
            level->setPosition({60, 14});
            row->addChild(level);
            kit::readableCaptions(row);
            redrawSkillRow(pos);
        } else {
            for (int g = hero->evoLevel + 1; g <= g_Max_Fellow_Evo; ++g) {
                auto evo = DB_evolution::getDataById(g);
                if (!evo || (*evo)[DB_evolution::col::unlock_skill].integer() != pos) continue;
                float x = 130;
                for (const auto& frame :
                     {std::string("ui_wzbti2_jhz.png"), gradeFrame(g), std::string("ui_wzbti2_lw.png")}) {
                    auto img = host::ui::ImageView::create(frame, TextureResType::PLIST);
                    img->setAnchorPoint({0, 0.5f});
                    img->setPosition({x, 50});
                    if (frame == gradeFrame(g)) img->setScale(0.5f);
                    row->addChild(img);
                    x += img->getContentSize().width * img->getScaleX() + 6;
                }
                kit::readableCaptions(row);
                break;
            }
        }
    }
    view->jumpToTop();
}

void fellowLayer::redrawSkillRow(int pos) {
    auto hero = selectedHero();
    SkillRecord* record = hero ? hero->getSkillDataByPos(pos) : nullptr;
    if (!record) return;
    setText(widget(kSkillLevelBase + pos - 1), "Lv" + std::to_string(record->level));
    auto cost = widget(kSkillCostBase + pos - 1);
    if (!cost) return;
    auto next = fellowView::skillCost(record->level);
    cost->setVisible(next.has_value());
    if (next) kit::setFittingText(*cost, std::to_string(*next), kSkillCostBox);
}

void fellowLayer::SkillLevelUpClick(int pos, bool held) {
    auto out = skills_.press(selectedHero(), pos, held);
    if (out == fellowView::SkillBatch::Outcome::Raised && held) {
        held_ = Held::Skill;
        repeat_.start();
    } else if (out == fellowView::SkillBatch::Outcome::ShortOfMoney) {
        stopRepeat();
    }
}

void fellowLayer::skillLevelUp() { skills_.send(selectedHero()); }

void fellowLayer::setSkillUpBtnStatus(bool enabled) {
    auto view = widget(kSkillList);
    if (!view) return;
    for (int i = 0; i < 20; ++i) {
        auto row = widget(kSkillRowBase + i);
        if (!row) continue;
        if (auto b = host::ui::seekWidgetByTag(row, kSkillButtonBase + i)) b->setTouchEnabled(enabled);
        if (auto t = host::ui::seekWidgetByTag(row, i + 1)) fellowTiles::setSkillTooltip(*t, enabled);
    }
}

// ---- fates ----

void fellowLayer::ResetFateView() {
    auto hero = selectedHero();
    auto panel = widget(76);
    auto view = as<host::ui::ScrollView>(widget(kFateList));
    if (!hero || !panel || !view) return;
    panel->setVisible(true);
    view->removeAllChildren();
    auto lines = fellowView::fateLines(hero->fellowId);
    if (lines.empty() || !hero->resouseData) return;
    constexpr float kGap = 18, kMargin = 20;
    float width = view->getContentSize().width;
    auto card = host::ui::ImageView::create("ui_zhuwei_fldb.png", TextureResType::PLIST);
    card->setScale9Enabled(true);
    card->ignoreContentAdaptWithSize(false);
    card->setAnchorPoint({0.5f, 1});
    std::vector<std::pair<host::NodePtr, float>> items;  // node and its centre's distance below the top
    auto title = host::ui::ImageView::create((*hero->resouseData)[DB_career_resouse::col::name_path].toText(),
                                             TextureResType::PLIST);
    title->setScale(0.8f);
    float y = 6 + title->getContentSize().height * 0.8f / 2;
    title->setPosition({width / 2, -y});
    card->addChild(title);
    auto label = [](const std::string& text, const fellowView::Rgb& c) {
        auto t = host::ui::Text::create(text, "", 20);
        t->setColor({std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2])});
        t->setAnchorPoint({0, 0.5f});
        return t;
    };
    float last = y;
    for (const auto& line : lines) {
        auto plate = host::ui::ImageView::create(
            line.active ? fellowView::kFateActivePlate : fellowView::kFateInactivePlate, TextureResType::PLIST);
        host::Size ps = plate->getContentSize();
        float plateY = last + kGap + ps.height / 2;
        plate->setAnchorPoint({0, 0.5f});
        plate->setPosition({kMargin, -plateY});
        card->addChild(plate);
        auto name = host::ui::Text::create(line.name, "", 20);
        auto nc = line.active ? fellowView::kFateActiveName : fellowView::kFateInactiveName;
        name->setColor({std::uint8_t(nc[0]), std::uint8_t(nc[1]), std::uint8_t(nc[2])});
        name->setPosition({ps.width / 2, ps.height / 2});
        plate->addChild(name);
        auto with = label("与", fellowView::kFateConnective);
        host::Size ws = with->getContentSize();
        float n = float(line.partners.size());
        float withY = plateY + n * (kGap + ws.height / 2) - (line.partners.size() > 1 ? kGap : 0);
        float withX = kMargin + ws.width / 2;
        with->setPosition({withX, -withY});
        card->addChild(with);
        float prev = plateY, widest = 0;
        for (const auto& p : line.partners) {
            auto pn = label(p.name, p.inLineup ? fellowView::kFatePartnerIn : fellowView::kFatePartnerOut);
            float py = prev + kGap + pn->getContentSize().height / 2;
            pn->setPosition({withX + ws.width, -py});
            card->addChild(pn);
            widest = std::max(widest, pn->getContentSize().width);
            prev = py;
        }
        auto together = label("齐上阵,", fellowView::kFateConnective);
        together->setPosition({withX + ws.width + widest, -withY});
        card->addChild(together);
        if (!line.bonus.empty()) {
            auto bonus = label(line.bonus, fellowView::kFateBonus);
            bonus->setPosition({withX + ws.width + widest + together->getContentSize().width, -withY});
            card->addChild(bonus);
        }
        last = std::max(prev, withY) + 5;
    }
    float height = last + 20;
    card->setContentSize({width, height});
    // Children were placed from the top edge down; move them into the card's own space. The card's
    // own image was placed by its size and stays.
    for (const auto& child : card->getChildren())
        if (child.get() != card->getRenderer())
            child->setPosition(child->getPositionX(), child->getPositionY() + height);
    float content = std::max(height + 20, view->getContentSize().height);
    view->setInnerContainerSize({width, content});
    card->setPosition({width / 2, content - 10});
    view->addChild(card, 0);
    view->jumpToTop();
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
        if (levelUp_.press(selectedHero(), tag - kExpSlotBase + 1) == fellowView::LevelUpBatch::Outcome::Fed) {
            held_ = Held::ExpSlot;
            repeat_.start();
        }
    } else if (isSkillButton(tag)) {
        amgr::playEffect("ui_click.mp3");
        SkillLevelUpClick(tag - kSkillButtonBase + 1, true);
    } else if (isTab(tag)) {
        amgr::playEffect("ui_change.mp3");
        if (tag != tab_) resetViewByViewTag(tag);
    }
}

void fellowLayer::onRelease(int tag) {
    if (isExpSlot(tag)) {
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
        openItemGainLayer(tag - 99);
    } else if (tag > kTileBase) {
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
    stopRepeat();
    if (isExpSlot(tag)) FellowLevelUpClick();
    if (isSkillButton(tag)) skillLevelUp();
}

void fellowLayer::stopRepeat() {
    repeat_.stop();
    held_ = Held::None;
}

void fellowLayer::frame() {
    if (!repeat_.frame()) return;
    auto hero = selectedHero();
    if (held_ == Held::ExpSlot) {
        if (levelUp_.step(hero) == fellowView::LevelUpBatch::Outcome::NoItem) stopRepeat();
    } else if (held_ == Held::Skill) {
        if (skills_.step(hero) == fellowView::SkillBatch::Outcome::ShortOfMoney) stopRepeat();
    }
}

void fellowLayer::openItemGainLayer(int n) {
    auto hero = selectedHero();
    auto next = hero ? DB_evolution::getDataById(hero->evoLevel + 1) : nullptr;
    if (!next) return;
    auto materials = tables::parseItemCountList((*next)[DB_evolution::col::material].toText());
    if (n < 1 || n > int(materials.size())) return;
    smgr::openScreen(g_common_ui_Item_Gain_Path, int(materials[std::size_t(n - 1)].itemId));
}

void fellowLayer::floatGains(const std::optional<AttrGainList>& gains) {
    if (gains)
        if (auto host = waveTextMgr::setWaveText(*gains, g_waveType_Attr)) smgr::playWaveTxt(host);
    fellow::releaseWaveTxtTable();
}

// ---- life ----

void fellowLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_Fellow_LevelUp, this, [this](const EventArgs&) { updateFellowGrid(); });
    eventmgr::registerEvent(g_Event_Refresh_ItemGainPath, this, [this](const EventArgs&) { ResetFellowInfo(); });
    eventmgr::registerEvent(g_Event_Fellow_List_Arrived, this, [this](const EventArgs&) { buildHeroList(); });
    scheduleUpdate([this](float) { frame(); });
    std::string section = std::to_string(netmgr::getCurUserInfo().character_ID);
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

// ---- tutorial ----

void fellowLayer::doGuide() { widgetGuide::showForCurrentStep(*this, root_.get(), &fellowLayer::guideCallback, true); }

bool fellowLayer::guideSkillLevelUp(int pos) {
    auto& taps = fellowView::guideTaps();
    auto out = skills_.press(selectedHero(), pos, false);
    ++taps.count;
    // A tap that could raise nothing (no such skill, at its cap, short of money) or a target already
    // met ends the step rather than leaving it waiting for taps that can never count.
    return out != fellowView::SkillBatch::Outcome::Raised || taps.count >= taps.target;
}

void fellowLayer::guideCallback() {
    int step = guideMgr::getCurGuideId();
    auto advance = [] { guideMgr::modifyCurGuideId(1); };
    auto handOver = [] { guideMgr::doLayerGuide(guideMgr::getCurGuideId()); };
    auto skillTarget = [this](int pos) {
        auto hero = selectedHero();
        SkillRecord* s = hero ? hero->getSkillDataByPos(pos) : nullptr;
        fellowView::guideTaps().target = hero && s ? hero->level - s->level : 0;
    };
    switch (step) {
        case 62:
            resetViewByViewTag(kLevelUpTab);
            advance();
            doGuide();
            break;
        case 63:
            levelUp_.feedOnce(selectedHero());
            advance();
            handOver();
            break;
        case 81:
            resetViewByViewTag(kSkillTab);
            advance();
            doGuide();
            skillTarget(1);
            break;
        case 101:
            fellowView::guideTaps().count = 0;
            resetViewByViewTag(kSkillTab);
            advance();
            doGuide();
            skillTarget(2);
            break;
        case 82:
        case 102:
            advance();
            doGuide();
            break;
        case 83:
        case 103:
            if (guideSkillLevelUp(step == 83 ? 1 : 2)) {
                advance();
                handOver();
            }
            break;
        case 223:
            resetViewByViewTag(kEvolutionTab);
            advance();
            doGuide();
            break;
        case 224:
            EvolutionClick();
            advance();
            handOver();
            break;
        case 310:
            advance();
            smgr::removeGuideLayer();
            break;
        default: break;
    }
}
