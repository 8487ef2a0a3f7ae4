// The hero screen's fate tab: one card with each fate line, its partners and its bonus.
#include "game/ui/Fellow/FellowLayer.h"

#include <algorithm>

#include "game/data/DBModules.h"
#include "game/ui/Fellow/FateCard.h"
#include "game/ui/Fellow/FellowLayerWidgets.h"
#include "game/ui/kit/FullScreen.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using namespace kit::widgets;
using namespace fellowWidgets;

}  // namespace

// Builds one tall card from the top down. Its height is known only after the last line, so y
// values are kept as distances below the top edge, set as negative positions, and shifted up by
// the height at the end.
void fellowLayer::ResetFateView() {
    auto hero = selectedHero();
    auto panel = widget(76);
    auto view = as<host::ui::ScrollView>(widget(kFateList));
    if (!hero || !panel || !view) return;
    panel->setVisible(true);
    // Cleared before the test for lines, so a hero without fates shows an empty list and not the
    // previous hero's card.
    view->removeAllChildren();
    auto lines = fellowView::fateLines(hero->fellowId);
    if (lines.empty() || !hero->resouseData) return;
    constexpr float kGap = 18, kMargin = 20;
    float width = view->getContentSize().width;
    auto card = host::ui::ImageView::create("ui_zhuwei_fldb.png", TextureResType::PLIST);
    card->setScale9Enabled(true);
    // Together with the scale-9 setting this lets the later setContentSize stretch the plate
    // instead of keeping the texture's own size.
    card->ignoreContentAdaptWithSize(false);
    // Anchored at the middle of its top edge, which is why the final position is given by the
    // card's top.
    card->setAnchorPoint({0.5f, 1});
    std::vector<std::pair<host::NodePtr, float>> items;  // node and its centre's distance below the top
    auto title = host::ui::ImageView::create((*hero->resouseData)[DB_career_resouse::col::name_path].toText(),
                                             TextureResType::PLIST);
    title->setScale(0.8f);
    // Centre of the scaled title, 6 below the edge: an image 40 high gives 6 + 40 * 0.8 / 2 = 22.
    float y = 6 + title->getContentSize().height * 0.8f / 2;
    title->setPosition({width / 2, -y});
    card->addChild(title);
    // Labels are anchored at their left edge, so the pieces of a sentence are set side by side by
    // adding up widths.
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
        // With last at 22 and a plate 40 high the centre lies at 22 + 18 + 20 = 60.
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
        // Sets the connective beside the partner names. If all labels are 20 high, one partner
        // gives 28 below the plate's centre, level with the name; two give 2 * 28 - 18 = 38,
        // between the names at 28 and 56.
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
            // The closing words start to the right of the longest name, so they run into none of
            // the stacked names.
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
        // The next line starts below whichever reaches lower, the last partner or the connective,
        // plus 5.
        last = std::max(prev, withY) + 5;
    }
    // With a height of 300, a title placed at -22 ends up at 278 after the shift below.
    float height = last + 20;
    card->setContentSize({width, height});
    // Children were placed from the top edge down; move them into the card's own space. The card's
    // own image was placed by its size and stays.
    for (const auto& child : card->getChildren())
        if (child.get() != card->getRenderer())
            child->setPosition(child->getPositionX(), child->getPositionY() + height);
    // The content is never lower than the view, so a short card hangs from the top: a card of 300
    // in a view of 400 has its top at 390. A card of 500 gives 520, with 10 free above and below.
    float content = std::max(height + 20, view->getContentSize().height);
    view->setInnerContainerSize({width, content});
    card->setPosition({width / 2, content - 10});
    view->addChild(card, 0);
    view->jumpToTop();
}
