/*
 * Keeps one dot per widget, as a child found again by its tag and hidden rather than removed when
 * the count drops to 0.
 */
#include "game/ui/TipsDot.h"

#include "game/define/tipsDefine.h"
#include "host/ui/ImageView.h"

namespace tipsDot {

void show(host::Node* widget, long long count) {
    if (!widget) return;
    auto dot = widget->getChildByTag(g_Tips_Dot_Tag);
    if (count <= 0) {
        if (dot) dot->setVisible(false);
        return;
    }
    if (!dot) {
        host::Size s = widget->getContentSize();
        dot = host::ui::ImageView::create(g_Tips_Dot_Image);
        dot->setTag(g_Tips_Dot_Tag);
        // This is five sixths of each side: a 120 by 60 widget gets its dot at (100, 50).
        dot->setPosition(s.width / 2 + s.width / 3, s.height / 2 + s.height / 3);
        widget->addChild(dot);
    }
    dot->setVisible(true);
}

bool shown(const host::Node* widget) {
    if (!widget) return false;
    auto dot = widget->getChildByTag(g_Tips_Dot_Tag);
    return dot && dot->isVisible();
}

}  // namespace tipsDot
