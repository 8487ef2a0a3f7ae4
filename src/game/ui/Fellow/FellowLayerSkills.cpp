// The hero screen's skill tab: a row per skill with its level, the cost of the next level and the
// level-up button, or the grade that unlocks it.
#include "game/ui/Fellow/FellowLayer.h"

#include <algorithm>

#include "game/data/DBModules.h"
#include "game/define/playerLimits.h"
#include "game/ui/Fellow/FellowLayerWidgets.h"
#include "game/ui/Fellow/FellowTiles.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/FullScreen.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace {

using namespace kit::widgets;
using namespace fellowWidgets;

constexpr const char* kGreyFont = "fonts/fellowGreyNum.fnt";

}  // namespace

// Rebuilds the whole list for the selected hero. Row i shows the skill at position i + 1 of the
// career's list, and that position, not the index, is what redrawSkillRow and the batch work with.
// Without a hero, panel or list, the old rows stay as they are.
void fellowLayer::ResetSkillView() {
    auto hero = selectedHero();
    auto panel = widget(74);
    auto view = as<host::ui::ScrollView>(widget(kSkillList));
    if (!hero || !panel || !view) return;
    panel->setVisible(true);
    view->removeAllChildren();
    const auto& ids = hero->skillIds();
    float height = float(ids.size()) * kSkillRowHeight;
    // The container is at least as tall as the view, so a short list still hangs from the view's
    // top edge instead of sitting at its bottom.
    view->setInnerContainerSize({kSkillRowWidth, std::max(height, view->getContentSize().height)});
    float top = view->getInnerContainerSize().height;
    // The cap of 20 matches the loop in setSkillUpBtnStatus; raise both together, and check that
    // the tag ranges built from a base plus i still do not overlap.
    for (std::size_t i = 0; i < ids.size() && i < 20; ++i) {
        int pos = int(i) + 1;
        auto skill = DB_skill::getDataById(ids[i]);
        // A skill without a table row leaves a gap, because the rows below take their height from
        // pos and not from the number of rows added.
        if (!skill) continue;
        auto row = host::ui::Layout::create();
        row->setContentSize({kSkillRowWidth, kSkillRowHeight});
        row->setTag(kSkillRowBase + int(i));
        row->setPosition({0, top - float(pos) * kSkillRowHeight});
        view->addChild(row, 0);
        auto t = fellowTiles::skillTile(ids[i], hero);
        // The tile's tag is the position counted from 1; setSkillUpBtnStatus looks for it inside
        // the row as i + 1.
        t->setTag(pos);
        t->setPosition({60, 70});
        row->addChild(t);
        // skillTile hands the tile over with its tooltip on, so it has to be switched off here
        // when the list is built while another tab is showing.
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
            // The level and cost labels were created empty. redrawSkillRow finds them by tag
            // through widget(), so it must run after they and the row have been added to the view.
            redrawSkillRow(pos);
        } else {
            // A position without a record is still locked. The search starts one above the hero's
            // grade, so a hero at grade 2 is checked from grade 3 up, and the first grade that
            // unlocks this position is shown. With no match the row keeps just its icon, name and
            // separator.
            for (int g = hero->evoLevel + 1; g <= g_Max_Fellow_Evo; ++g) {
                auto evo = DB_evolution::getDataById(g);
                if (!evo || (*evo)[DB_evolution::col::unlock_skill].integer() != pos) continue;
                float x = 130;
                // The three images are laid out left to right, each starting where the last one
                // ended plus 6. A badge 80 wide drawn at half scale moves x by 40 + 6 = 46.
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

// Refreshes the texts of one row without rebuilding it, so the button under the finger survives a
// hold. The position counts from 1 and the tags from 0, hence the - 1. A locked position has no
// record and is left alone.
void fellowLayer::redrawSkillRow(int pos) {
    auto hero = selectedHero();
    SkillRecord* record = hero ? hero->getSkillDataByPos(pos) : nullptr;
    if (!record) return;
    setText(widget(kSkillLevelBase + pos - 1), "Lv" + std::to_string(record->level));
    auto cost = widget(kSkillCostBase + pos - 1);
    if (!cost) return;
    auto next = fellowView::skillCost(record->level);
    // Past the last level there is no next cost, so the label is hidden rather than showing the
    // old figure.
    cost->setVisible(next.has_value());
    if (next) kit::setFittingText(*cost, std::to_string(*next), kSkillCostBox);
}

// The repeat starts after a held press that raised a level; a capped or locked skill does not
// start it. When money runs out the batch has already dealt with sending, so just the repeat is
// stopped.
void fellowLayer::SkillLevelUpClick(int pos, bool held) {
    auto out = skills_.press(selectedHero(), pos, held);
    if (out == fellowView::SkillBatch::Outcome::Raised && held) {
        held_ = Held::Skill;
        repeat_.start();
    } else if (out == fellowView::SkillBatch::Outcome::ShortOfMoney) {
        stopRepeat();
    }
}

// The batch does not remember its hero, so this must run before the selection moves to another
// one. With no open batch it does nothing.
void fellowLayer::skillLevelUp() { skills_.send(selectedHero()); }

// Turns the level-up buttons and the tile tooltips on or off together without rebuilding the rows.
// Locked rows have a tile but no button, and skipped skills have no row, so each lookup is checked
// separately.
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
