// The hero screen's evolution and star-up tabs: the materials and soul stones with what the bag holds
// of them, the grade change and the skill it unlocks, the star gains, and the two requests.
#include "game/ui/Fellow/FellowLayer.h"

#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/playerLimits.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fellow/FellowLayerWidgets.h"
#include "game/ui/kit/FullScreen.h"
#include "host/Sprite.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

using namespace kit::widgets;
using namespace fellowWidgets;

// Count fonts for a material slot: green when the bag holds enough, red when it falls short.
constexpr const char* kGreenFont = "fonts/fellowGreenNum.fnt";
constexpr const char* kRedFont = "fonts/fellowRedNum.fnt";

// Frame number for both material slots when there is no further grade. It takes the place of the
// item quality in the ui_bagk_ frame name.
constexpr int kEvoTopSlotFrame = 1;
// Places of the evolution material slots in their panel: one material in the middle, two side by side.
constexpr host::Vec2 kEvoSlotMiddle{278, 130}, kEvoSlotLeft{218, 130}, kEvoSlotRight{338, 130};

}  // namespace

// Shows the step from the hero's grade to the next one. Everything the last draw may have left is
// cleared first, then either the top-grade look is set and the method returns, or the materials,
// the grade change and the next skill unlock are filled in.
void fellowLayer::ResetEvolutionView() {
    auto hero = selectedHero();
    auto panel = widget(72);
    if (!hero || !panel) return;
    panel->setVisible(true);
    auto slotA = as<host::ui::ImageView>(widget(100)), slotB = as<host::ui::ImageView>(widget(101));
    // Hides the icon and blanks the count. The filling loop below skips a slot whose item has no
    // table row, and without this such a slot would still show the previous hero's material.
    auto clearSlot = [&](const std::shared_ptr<host::ui::ImageView>& s) {
        if (!s) return;
        if (auto icon = host::ui::seekWidgetByName(s, "icon")) icon->setVisible(false);
        showCount(*s, "", kGreenFont);
    };
    clearSlot(slotA);
    clearSlot(slotB);
    auto change = widget(110);
    if (change) change->removeAllChildren();
    // Both holders are emptied before the top-grade return, so a hero with nothing left to gain
    // shows no old badge or skill icon.
    for (int tag : {106, 107})
        if (auto x = widget(tag)) x->removeAllChildren();
    // A missing row for evoLevel + 1 is what marks the top grade here.
    auto next = DB_evolution::getDataById(hero->evoLevel + 1);
    if (!next) {
        for (auto& s : {slotA, slotB}) {
            if (!s) continue;
            // The second slot may have been hidden by an earlier hero with a single material, so
            // both are made visible again and put back side by side.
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
    // A single material sits at x 278, halfway between the side places 218 and 338, and the second
    // slot is hidden and made deaf to touches.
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
    // The panel has two slots, so a third material in the list would not be drawn.
    for (std::size_t k = 0; k < materials.size() && k < 2; ++k) {
        auto slot = k == 0 ? slotA : slotB;
        if (!slot) continue;
        slot->setVisible(true);
        auto item = DB_item::getDataById(materials[k].itemId);
        if (!item) continue;
        listen(slot);
        // The slot takes touches only if evolution is the current tab. A redraw under another tab
        // leaves it off.
        slot->setTouchEnabled(tab_ == kEvolutionTab);
        slot->loadTexture("ui_bagk_" + std::to_string((*item)[DB_item::col::quality].integer()) + ".png",
                          TextureResType::PLIST);
        if (auto icon = as<host::ui::ImageView>(host::ui::seekWidgetByName(slot, "icon"))) {
            icon->loadTexture((*item)[DB_item::col::icon].toText(), TextureResType::PLIST);
            icon->setVisible(true);
        }
        // An item without a bag entry counts as 0. Holding 3 of 5 shows "3/5" in red, and 5 of 5
        // turns green.
        auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, materials[k].itemId);
        std::int64_t have = entry ? entry->getItemBaseInfo().itemCount : 0;
        showCount(*slot, std::to_string(have) + "/" + std::to_string(materials[k].count),
                  have >= materials[k].count ? kGreenFont : kRedFont);
    }
    listen(widget(kEvolveButton));
    if (change) {
        // Current badge, arrow and next badge stand at a quarter, half and three quarters of the
        // holder's width.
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
    // Walks up from the next grade and stops at the first one that opens a locked skill. For a
    // hero at grade 2, if grade 3 names no skill and grade 4 names position 3, still locked, the
    // badge shows grade 4 and the icon belongs to ids[2].
    for (int g = hero->evoLevel + 1; g <= g_Max_Fellow_Evo; ++g) {
        auto row = DB_evolution::getDataById(g);
        if (!row) continue;
        int pos = int((*row)[DB_evolution::col::unlock_skill].integer());
        // unlock_skill is a position counted from 1, so 0 means no skill to show for that grade.
        // The range tests must come before the lookup, which indexes ids with pos - 1.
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
    // Widgets 115 and 116 swap: 115 while some skill is still locked, 116 once all are open. The
    // top-grade branch shows 116 without asking.
    bool allOpen = hero->checkSkillIsAllOpen();
    if (auto x = widget(115)) x->setVisible(!allOpen);
    if (auto x = widget(116)) x->setVisible(allOpen);
}

// Switches the evolve button in any case, then as many material slots as the next grade uses. With
// one material the hidden second slot is left alone, and at the top grade neither slot is touched,
// so enabling doesn't undo what ResetEvolutionView set.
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
    // The check gives either a text, which refuses the step, or the request data. An empty text
    // refuses without a message.
    if (auto* toast = std::get_if<std::string>(&check)) {
        if (!toast->empty()) smgr::OpenPopBar(*toast);
        return;
    }
    // The reply comes back through stepDone, with mode 2 for evolution. The callback captures
    // this, and lifetime() is handed over with it.
    fellowView::sendEvolution(hero, std::get<fellowView::EvolutionAsk>(check), lifetime(),
                              [this](const fellowView::StepDone& done) { stepDone(done, 2); });
}

// Common end of both requests: mode 2 is evolution, 1 is star-up. It floats the gains, redraws the
// tab and header parts that the step changes, and opens the result screen with the hero, the mode
// and the unlocked skill.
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
    // Recounts the bonuses and attributes before it writes the fight value, so the header shows
    // the number after the step.
    ResetFightValueView();
}

// Shows the hero's stars, the soul stones held against those needed, and the gains of the next
// star. The panel is made visible before the star data is looked up, so without a row for the
// present star it stays open with its earlier contents.
void fellowLayer::ResetStarUpView() {
    auto hero = selectedHero();
    auto panel = widget(73);
    if (!hero || !panel) return;
    panel->setVisible(true);
    auto cur = hero->getStarData(hero->starLevel);
    if (!cur) return;
    // Each star has two widgets in the same place of the row, 319 + i for reached and 309 + i for
    // not reached. At starLevel 2, 320 and 321 are shown, 310 and 311 hidden, and from the third
    // star on it is the other way round.
    for (int i = 1; i <= g_Max_Fellow_Star; ++i) {
        if (auto s = widget(319 + i)) s->setVisible(i <= hero->starLevel);
        if (auto s = widget(309 + i)) s->setVisible(i > hero->starLevel);
    }
    auto next = hero->getStarData(hero->starLevel + 1);
    if (auto slot = as<host::ui::ImageView>(widget(kStoneSlot))) {
        std::int64_t stoneId = fellowView::soulStoneOf(*hero);
        auto stone = DB_item::getDataById(stoneId);
        // A path of "nil" or an empty one means there is nowhere to send the player for this
        // stone, so the slot doesn't react to touches.
        bool hasPaths =
            stone && (*stone)[DB_item::col::path].toText() != "nil" && !(*stone)[DB_item::col::path].toText().empty();
        listen(slot);
        slot->setTouchEnabled(hasPaths && tab_ == kStarUpTab);
        auto icon = as<host::ui::ImageView>(host::ui::seekWidgetByName(slot, "icon"));
        if (icon) icon->setVisible(false);
        // Blanked first because the count is written only when a next star exists. At the last
        // star the slot shows no numbers.
        showCount(*slot, "", kGreenFont);
        listen(widget(kStarUpButton));
        auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, stoneId);
        std::int64_t have = entry ? entry->getItemBaseInfo().itemCount : 0;
        // With no stones held and no further star the icon stays hidden. Either one is enough to
        // show it.
        if (icon && stone && (entry || next)) {
            icon->loadTexture((*stone)[DB_item::col::icon].toText(), TextureResType::PLIST);
            icon->setVisible(true);
        }
        if (next) {
            // The need comes from the next star's row, not the present one: 12 stones held for a
            // need of 20 shows "12/20" in red.
            std::int64_t need = (*next)[DB_rising_star::col::material_num].integer();
            showCount(*slot, std::to_string(have) + "/" + std::to_string(need), have >= need ? kGreenFont : kRedFont);
        }
    }
    auto gains = hero->risingStarAttrImprove();
    fellow::releaseWaveTxtTable();
    // The second value of each gain is the amount shown. Where there are no gains, or fewer than
    // four, the remaining labels read 0.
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
    // Follows the same pattern as EvolutionClick: a text ends the tap here, while request data is
    // sent and its reply reaches stepDone with mode 1.
    auto check = fellowView::checkStarUp(hero);
    if (auto* toast = std::get_if<std::string>(&check)) {
        if (!toast->empty()) smgr::OpenPopBar(*toast);
        return;
    }
    fellowView::sendStarUp(hero, std::get<fellowView::StarUpAsk>(check), lifetime(),
                           [this](const fellowView::StepDone& done) { stepDone(done, 1); });
}

// n is the material's place counted from 1, so 2 opens the screen for materials[1]. At the top
// grade, or with n outside the list, nothing opens.
void fellowLayer::openItemGainLayer(int n) {
    auto hero = selectedHero();
    auto next = hero ? DB_evolution::getDataById(hero->evoLevel + 1) : nullptr;
    if (!next) return;
    auto materials = tables::parseItemCountList((*next)[DB_evolution::col::material].toText());
    if (n < 1 || n > int(materials.size())) return;
    smgr::openScreen(g_common_ui_Item_Gain_Path, int(materials[std::size_t(n - 1)].itemId));
}
