/*
 * Switches a tab's art and its pair of captions together; a widget the layout lacks is skipped, so
 * the rest still change. With offCaption 10, tag 11 shows while current.
 */
#include "game/ui/kit/FullScreen.h"

#include "host/ui/Button.h"

namespace kit {

void showTab(const host::ui::WidgetPtr& root, int tabTag, bool current, int offCaption) {
    if (!root) return;
    if (auto tab = host::ui::seekWidgetByTag<host::ui::Button>(root, tabTag))
        tab->loadTextureNormal(current ? kTabOn : kTabOff, host::ui::TextureResType::PLIST);
    if (offCaption < 0) return;
    if (auto off = host::ui::seekWidgetByTag(root, offCaption)) off->setVisible(!current);
    if (auto on = host::ui::seekWidgetByTag(root, offCaption + 1)) on->setVisible(current);
}

}  // namespace kit
