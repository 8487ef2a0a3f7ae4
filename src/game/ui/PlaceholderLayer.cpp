#include "game/ui/PlaceholderLayer.h"

#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/LayerColor.h"
#include "host/ui/Text.h"

namespace {
constexpr int kBackdropZ = -10;
constexpr int kNameZ = 1;
constexpr int kGroupZ = 2;
constexpr std::uint8_t kBackdropOpacity = 160;
}  // namespace

PlaceholderLayer::PlaceholderLayer(std::string className, EventArgs args, bool backdrop)
    : className_(std::move(className)), args_(std::move(args)) {
    setName(className_);
    auto& director = host::Director::getInstance();
    host::Vec2 origin = director.getVisibleOrigin();
    host::Size size = director.getVisibleSize();
    if (backdrop) {
        auto dim = host::LayerColor::create({0, 0, 0, kBackdropOpacity}, size.width, size.height);
        dim->setPosition(origin);
        addChild(dim, kBackdropZ);
    }
    auto name = host::ui::Text::create();
    name->setString(className_);
    name->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    addChild(name, kNameZ);
}

host::ui::ButtonPtr makeStandInButton(int tag, const std::string& title, host::Vec2 position, host::Size size,
                                      std::function<void()> onTap) {
    auto button = host::ui::Button::create();
    button->setTag(tag);
    button->setTitleText(title);
    button->setSize(size);
    button->setPosition(position);
    button->setTouchEnabled(true);
    button->addTouchEventListener([onTap = std::move(onTap)](host::ui::Widget*, host::ui::TouchEventType type) {
        if (type == host::ui::TouchEventType::ENDED && onTap) onTap();
    });
    return button;
}

bool stackedScreenShown() {
    host::Scene* scene = smgr::getCurScene();
    if (!scene) return false;
    for (const auto& child : scene->getChildren())
        if (isStackedLayerId(child->getTag())) return true;
    return false;
}

host::ui::ButtonPtr PlaceholderLayer::addButton(int tag, const std::string& title, host::Vec2 position, int priority,
                                                std::function<void()> onTap) {
    if (!group_) {
        group_ = host::ui::TouchGroup::create(priority);
        addChild(group_, kGroupZ);
    }
    auto button = makeStandInButton(tag, title, position, {160, 60}, std::move(onTap));
    group_->addWidget(button);
    return button;
}

void PlaceholderLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    if (!guideMgr::getGuideInfoById(step)) return;
    auto& director = host::Director::getInstance();
    host::Rect screen{director.getVisibleOrigin(), director.getVisibleSize()};
    guideMgr::showMaskLayer(step, screen, [] { smgr::removeGuideLayer(); });
}
