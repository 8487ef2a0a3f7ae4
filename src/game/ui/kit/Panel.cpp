/*
 * Builds the pieces of a pop-up: a black layer over the visible area, a touch group, a centred
 * layout root and the handler for taps outside a panel. The dim is added before the group, and
 * placement uses the visible area at the moment of the call.
 */
#include "game/ui/kit/Panel.h"

#include <memory>

#include "game/ui/kit/Screen.h"
#include "host/LayerColor.h"
#include "host/ui/LayoutReader.h"

namespace kit {

host::NodePtr addDim(host::Node& layer, std::uint8_t opacity, int z) {
    VisibleArea area = visibleArea();
    auto dim = host::LayerColor::create({0, 0, 0, opacity}, area.size.width, area.size.height);
    dim->setPosition(area.origin);
    layer.addChild(dim, z);
    return dim;
}

host::ui::TouchGroupPtr addDimmedGroup(host::Node& layer, int priority, std::uint8_t opacity) {
    addDim(layer, opacity);
    auto group = host::ui::TouchGroup::create(priority);
    group->setSwallowTouches(true);
    layer.addChild(group);
    return group;
}

void placeCentred(host::ui::Widget& root, host::Vec2 offset) {
    host::Vec2 centre = visibleArea().centre() + offset;
    host::Size rs = root.getContentSize();
    host::Vec2 ra = root.getAnchorPoint();
    // Position refers to the anchor, so it is shifted from the middle: a root 400 wide with anchor
    // x 0 and a centre at 480 goes to 480 - 200 = 280.
    root.setPosition(centre.x + (ra.x - 0.5f) * rs.width, centre.y + (ra.y - 0.5f) * rs.height);
}

host::ui::WidgetPtr addCentredLayout(host::ui::TouchGroup& group, const std::string& path) {
    auto root = host::ui::LayoutReader::load(path);
    placeCentred(*root);
    group.addWidget(root);
    return root;
}

void closeOnTapOutside(host::Layer& layer, const host::ui::WidgetPtr& panel, int priority,
                       std::function<void()> onClose) {
    std::weak_ptr<host::ui::Widget> weak = panel;
    // Shared because the press and the release are separate calls of the handler, which must see
    // the same flag.
    auto startedOutside = std::make_shared<bool>(false);
    layer.registerScriptTouchHandler(
        [weak, startedOutside, onClose = std::move(onClose)](host::TouchPhase phase, host::Vec2 at) {
            auto shown = weak.lock();
            // A panel that no longer exists counts as outside everywhere, so the layer can still
            // be closed.
            bool outside = !shown || !shown->hitTest(at);
            if (phase == host::TouchPhase::Began) *startedOutside = outside;
            if (phase == host::TouchPhase::Ended && *startedOutside && outside && onClose) onClose();
            return true;
        },
        priority, true);
    layer.setTouchEnabled(true);
}

void setShown(const host::ui::WidgetPtr& w, bool shown) {
    if (!w) return;
    w->setVisible(shown);
    w->setTouchEnabled(shown);
}

}  // namespace kit
