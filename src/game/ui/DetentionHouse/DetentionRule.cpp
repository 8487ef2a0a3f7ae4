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
    group_ = kit::addDimmedGroup(*this, LayerPriority::NORMAL_UI_PRIORITY);
    root_ = kit::readableCaptions(kit::addCentredLayout(*group_, kLayoutFile));
    if (auto backdrop = host::ui::seekWidgetByTag(root_, kBackdropTag))
        backdrop->setContentSize(kit::visibleArea().size);
    if (auto scroll = host::ui::seekWidgetByTag<host::ui::ScrollView>(root_, kScrollTag))
        tool::drawTextInScroll(scroll.get(), detentionView::kRules);
    if (auto close = host::ui::seekWidgetByTag(root_, kCloseTag))
        kit::pressable(close, [] { smgr::closeCurUILayer(); });
    // A tap that no widget takes closes the rules.
    registerScriptTouchHandler(
        [](host::TouchPhase phase, host::Vec2) {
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
