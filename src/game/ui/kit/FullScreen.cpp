#include "game/ui/kit/FullScreen.h"

#include "game/define/UILayerDefine.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Screen.h"
#include "host/Sprite.h"
#include "host/ui/Button.h"

namespace kit {

namespace {
constexpr float kBackdropScale = 1.2f;
}  // namespace

FullScreenParts addFullScreen(host::Node& layer, const std::string& layoutFile) {
    if (auto backdrop = host::Sprite::create(kBlurredBackdrop)) {
        backdrop->setAnchorPoint({0.5f, 0.5f});
        backdrop->setPosition(visibleArea().centre());
        backdrop->setScale(kBackdropScale);
        layer.addChild(backdrop, -1);
    }
    FullScreenParts parts;
    parts.group = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    layer.addChild(parts.group);
    parts.root = readableCaptions(addCentredLayout(*parts.group, layoutFile));
    return parts;
}

void showTab(const host::ui::WidgetPtr& root, int tabTag, bool current, int offCaption) {
    if (!root) return;
    if (auto tab = host::ui::seekWidgetByTag<host::ui::Button>(root, tabTag))
        tab->loadTextureNormal(current ? kTabOn : kTabOff, host::ui::TextureResType::PLIST);
    if (offCaption < 0) return;
    if (auto off = host::ui::seekWidgetByTag(root, offCaption)) off->setVisible(!current);
    if (auto on = host::ui::seekWidgetByTag(root, offCaption + 1)) on->setVisible(current);
}

}  // namespace kit
