/*
 * Looks up the current guide step's row, finds the widget it names under root and puts the mask
 * layer over that widget's rectangle, measured once at the call.
 */
#include "game/ui/WidgetGuide.h"

#include "game/data/tableColumns.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "host/ui/Widget.h"

namespace widgetGuide {

bool showOnWidget(const host::Node* root, std::function<void(int widgetTag)> onTap) {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row || !root) return false;
    int tag = static_cast<int>((*row)[DB_guide::col::widget_tag].integer());
    auto widget = host::ui::seekWidgetByTag(root, tag);
    if (!widget) return false;
    host::Rect rect = guideMgr::widgetRect(widget.get(), row);
    auto callback = [tag, onTap = std::move(onTap)] {
        // The overlay goes before onTap runs, so one that onTap puts up for the next step is left
        // standing.
        smgr::removeGuideLayer();
        if (onTap) onTap(tag);
    };
    guideMgr::showMaskLayer(step, rect, std::move(callback));
    return true;
}

}  // namespace widgetGuide
