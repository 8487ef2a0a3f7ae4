// skillGrid: the square icon of one hero skill (the hero screen's skills tab). Holding it shows the
// skill's tooltip with the values for that hero; lifting the finger removes it.
#pragma once

#include <memory>

#include "game/base/fellow.h"
#include "game/data/Cell.h"
#include "host/ui/ImageView.h"

class skillGrid : public host::ui::ImageView {
public:
    // The skill id as the career's skill list holds it (a text or a number) and the hero it belongs to.
    static std::shared_ptr<skillGrid> create(const tables::Cell& skillId, FellowPtr hero);
    const char* kind() const override { return "skillGrid"; }

    // Fills the tile anew for another skill.
    void initView(const tables::Cell& skillId, FellowPtr hero);
    void addClickEvent();
    void removeClickEvent();

    const tables::Cell& getSkillId() const { return skillId_; }

private:
    tables::Cell skillId_;
    FellowPtr fellow_;
};

using SkillGridPtr = std::shared_ptr<skillGrid>;
