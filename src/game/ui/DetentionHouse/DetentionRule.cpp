/*
 * The constructor builds the whole pop-up and skips a backdrop or scroll view the layout lacks.
 * The close button and an outside touch both end in closeCurUILayer, while onEnter and onExit hide
 * and restore the top menu as a pair.
 */
#include "game/ui/DetentionHouse/DetentionRule.h"

#include "game/common/toolNode.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/DetentionHouse/DetentionHouseView.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ScrollView.h"

detentionRuleLayer::detentionRuleLayer() {
    setName("detentionRuleLayer");
    kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY));
    if (auto backdrop = widget(kBackdropTag)) backdrop->setContentSize(kit::visibleArea().size);
    if (auto scroll = widget<host::ui::ScrollView>(kScrollTag))
        tool::drawTextInScroll(scroll.get(), detentionView::kRules);
    onTap(kCloseTag, [] { smgr::closeCurUILayer(); });
    // A tap that no widget takes closes the rules.
    registerScriptTouchHandler(
        [](host::TouchPhase phase, host::Vec2) {
            // Closing waits for the end of the touch. Returning true at its beginning is what lets
            // this handler receive that end.
            if (phase == host::TouchPhase::Ended) smgr::closeCurUILayer();
            return true;
        },
        LayerPriority::NORMAL_UI_PRIORITY, true);
    setTouchEnabled(true);
}

void detentionRuleLayer::onEnter() {
    host::Layer::onEnter();
    smgr::setTopMenuVisible(false);
}

void detentionRuleLayer::onExit() {
    smgr::setTopMenuVisible(true);
    host::Layer::onExit();
}
