/*
 * Shows the result panel of a lost fight and plays its entrance. The work is in two halves that
 * must agree: initView sets the panels off their resting places and hides the lower ones, and
 * EnterAni moves them back by the same distances. The animation plays at the first onEnter only,
 * while each onExit calls for the reward's release.
 */
#include "game/ui/WinOrLose/LoseUI.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/WinOrLose/resultView.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/actions/Actions.h"

loseLayer::loseLayer() {
    setName("loseLayer");
    initView();
    swallowAllTouches(LayerPriority::FIGHT_PRIORITY);
    smgr::setTopMenuVisible(true);
}

void loseLayer::initView() {
    showPopUp(kLayoutFile, LayerPriority::FIGHT_PRIORITY);
    onTap(kCloseTag, [] { smgr::removeFightLayer(); });
    if (auto panel = widget(kSlidePanelTag)) panel->setPositionY(panel->getPositionY() + resultView::kSlide);
    if (auto title = widget(kTitleTag)) title->setScale(2);
    for (int tag : kLowerPanels) {
        if (auto panel = widget(tag)) {
            panel->setVisible(false);
            panel->setPositionY(panel->getPositionY() + resultView::kSlide / 2);
        }
    }
}

void loseLayer::onEnter() {
    host::Layer::onEnter();
    // The moves are relative, so playing them again on a later entry would carry the panels past
    // their places.
    if (entered_) return;
    entered_ = true;
    EnterAni();
}

void loseLayer::onExit() {
    dungeonMgr::releaseReward();
    host::Layer::onExit();
}

void loseLayer::EnterAni() {
    if (auto panel = widget(kMainPanelTag)) {
        panel->setOpacity(0);
        panel->runAction(host::FadeIn::create(0.15f));
    }
    if (auto panel = widget(kSlidePanelTag)) panel->runAction(host::MoveBy::create(0.2f, {0, -resultView::kSlide}));
    if (auto title = widget(kTitleTag)) {
        title->setVisible(false);
        // The title waits 0.14 seconds, then shrinks from the double size set in initView and
        // settles at 0.34 seconds.
        title->runAction(host::Sequence::create(host::DelayTime::create(0.14f), host::Show::create(),
                                                host::ScaleTo::create(0.2f, 1)));
    }
    // The k-th lower panel the layout has comes in at its turn.
    int k = 0;
    for (int tag : kLowerPanels) {
        auto panel = widget(tag);
        if (!panel) continue;
        // Only panels found are counted, so a missing one leaves no gap in the timing: without the
        // first, the second starts at losePanelStart(1).
        ++k;
        // It is made transparent before Show reveals it, so it does not flash up ahead of the
        // fade.
        panel->setOpacity(0);
        panel->runAction(
            host::Sequence::create(host::DelayTime::create(resultView::losePanelStart(k)), host::Show::create(),
                                   host::Spawn::create(host::FadeIn::create(0.15f),
                                                       host::MoveBy::create(0.1f, {0, -resultView::kSlide / 2}))));
    }
}
