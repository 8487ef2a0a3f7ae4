/*
 * Helpers that turn a hero's data into label texts, badge file names and the fill of the
 * experience bar. The bar reads the career experience table for the hero's level and the one below
 * it, and leaves the widgets untouched when the level has no row.
 */
#include "game/ui/Fellow/FellowLayerWidgets.h"

#include <cstdint>
#include <optional>

#include "game/data/DBModules.h"
#include "game/ui/kit/FitLabel.h"
#include "host/ui/LoadingBar.h"

namespace fellowWidgets {

namespace {

// Progress within the level and its span; none when the level's row is missing.
struct ExpProgress {
    std::int64_t progress = 0, span = 0;
};
// The hero's experience is a running total, so the total of the level below is taken off. With 350
// gained, 300 for the level below and a span of 200, the result is 50 of 200, drawn as 25%.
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

}  // namespace

void setText(const host::ui::WidgetPtr& w, const std::string& text) {
    if (w) kit::setLabelText(*w, text);
}

std::string gradeFrame(int grade) { return "ui_fellow_jie_" + std::to_string(grade) + ".png"; }

void showBar(const host::ui::WidgetPtr& barWidget, const fellow& hero, bool withText) {
    auto bar = as<host::ui::LoadingBar>(barWidget);
    auto p = expProgress(hero);
    if (!bar || !p) return;
    bar->setPercent(p->span > 0 ? float(p->progress) * 100.0f / float(p->span) : 0.0f);
    if (withText)
        if (auto text = host::ui::seekWidgetByName(bar, "expText"))
            setText(text, std::to_string(p->progress) + "/" + std::to_string(p->span));
}

}  // namespace fellowWidgets
