#include "game/ui/Login/LoginWidgets.h"

#include "game/mgr/audioManager.h"
#include "host/Director.h"
#include "host/LayerColor.h"
#include "host/ui/LayoutReader.h"

namespace loginui {

bool pressed(host::ui::Widget* button, host::ui::TouchEventType type, bool clickSound) {
    using T = host::ui::TouchEventType;
    switch (type) {
        case T::BEGAN:
        case T::MOVED:
            button->setScale(kPressedScale);
            return false;
        case T::CANCELED:
            button->setScale(1);
            return false;
        case T::ENDED:
            button->setScale(1);
            if (clickSound) amgr::playEffect("ui_click.mp3");
            return true;
    }
    return false;
}

host::ui::WidgetPtr addCentredLayout(host::ui::TouchGroup& group, const std::string& path) {
    auto& director = host::Director::getInstance();
    host::Size vs = director.getVisibleSize();
    host::Vec2 origin = director.getVisibleOrigin();
    auto root = host::ui::LayoutReader::load(path);
    host::Size rs = root->getContentSize();
    host::Vec2 ra = root->getAnchorPoint();
    root->setPosition(origin.x + vs.width / 2 + (ra.x - 0.5f) * rs.width,
                      origin.y + vs.height / 2 + (ra.y - 0.5f) * rs.height);
    group.addWidget(root);
    return root;
}

host::ui::TouchGroupPtr addDimmedGroup(host::Node& layer, int priority) {
    auto& director = host::Director::getInstance();
    host::Size vs = director.getVisibleSize();
    auto dim = host::LayerColor::create({0, 0, 0, kDimOpacity}, vs.width, vs.height);
    dim->setPosition(director.getVisibleOrigin());
    layer.addChild(dim);
    auto group = host::ui::TouchGroup::create(priority);
    group->setSwallowTouches(true);
    layer.addChild(group);
    return group;
}

void setShown(const host::ui::WidgetPtr& w, bool shown) {
    if (!w) return;
    w->setVisible(shown);
    w->setTouchEnabled(shown);
}

}  // namespace loginui
