#include "game/ui/GameMain/TopMenu.h"

#include "game/define/UILayerDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/WidgetGuide.h"
#include "host/Director.h"
#include "host/ui/Button.h"
#include "host/ui/TouchGroup.h"

namespace topMenu {
namespace {

constexpr float kPressedScale = 0.95f;
constexpr float kEdgeOffsetX = 49;
constexpr float kEdgeOffsetY = 50;

struct State {
    host::LayerPtr layer;
    host::ui::TouchGroupPtr group;
    host::ui::ButtonPtr back, close;
    bool show = true;
};
State g;

// What a release on the button does.
void onRelease(int tag) {
    amgr::playEffect("ui_close.mp3");
    if (tag == kBackButtonTag)
        smgr::openLastLayer();
    else if (tag == kCloseButtonTag)
        smgr::closeAllUILayer();
}

host::ui::ButtonPtr makeButton(int tag, const char* normal, const char* pressed, host::Vec2 at) {
    auto button = host::ui::Button::create(normal, pressed, "", host::ui::TextureResType::PLIST);
    button->setTag(tag);
    button->setPosition(at);
    button->setTouchEnabled(true);
    button->addTouchEventListener([tag](host::ui::Widget* sender, host::ui::TouchEventType type) {
        switch (type) {
            case host::ui::TouchEventType::BEGAN:
                sender->setScale(kPressedScale);
                break;
            case host::ui::TouchEventType::ENDED:
                sender->setScale(1);
                onRelease(tag);
                break;
            case host::ui::TouchEventType::CANCELED:
                sender->setScale(1);
                break;
            case host::ui::TouchEventType::MOVED:
                break;
        }
    });
    return button;
}

void applyShow() {
    for (const auto& button : {g.back, g.close}) {
        if (!button) continue;
        button->setVisible(g.show);
        button->setTouchEnabled(g.show);
    }
}

void build() {
    auto& director = host::Director::getInstance();
    host::Vec2 origin = director.getVisibleOrigin();
    host::Size size = director.getVisibleSize();
    float y = origin.y + size.height - kEdgeOffsetY;
    g.layer = host::Layer::create();
    g.layer->setName("topMenu");
    g.group = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    g.back = makeButton(kBackButtonTag, "ui_botton_back.png", "ui_botton_back02.png", {origin.x + kEdgeOffsetX, y});
    g.close = makeButton(kCloseButtonTag, "ui_botton_close.png", "ui_botton_close02.png",
                         {origin.x + size.width - kEdgeOffsetX, y});
    g.group->addWidget(g.back);
    g.group->addWidget(g.close);
    g.layer->addChild(g.group);
    applyShow();
}

}  // namespace

host::LayerPtr get() {
    if (!g.layer) build();
    return g.layer;
}

bool isLoaded() { return g.layer != nullptr; }

void SetTopMenuVisible(bool visible) {
    g.show = visible;
    applyShow();
}

bool getBtnShowState() { return g.show; }

// The currency plates come with the home screens; the bar has none to rewrite yet.
void RefrashRoleData() {}

void doGuide() { widgetGuide::showOnWidget(g.layer.get(), onRelease); }

void release() { g = State{}; }

}  // namespace topMenu
