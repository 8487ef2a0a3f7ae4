// The hero screen's tutorial steps: the tabs they open, the taps they count and where they hand over.
#include "game/ui/Fellow/FellowLayer.h"

#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fellow/SkillBatch.h"
#include "game/ui/WidgetGuide.h"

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
