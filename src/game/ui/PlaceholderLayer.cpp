#include "game/ui/PlaceholderLayer.h"

#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Buttons.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/Text.h"

namespace {
// Drawing order: the backdrop lies lowest, the name above it and the buttons on top.
constexpr int kBackdropZ = -10;
constexpr int kNameZ = 1;
constexpr int kGroupZ = 2;
constexpr std::uint8_t kBackdropOpacity = 160;
}  // namespace

PlaceholderLayer::PlaceholderLayer(std::string className, EventArgs args, bool backdrop)
    : className_(std::move(className)), args_(std::move(args)) {
    // The className parameter has been moved from by now, so the member is used.
    setName(className_);
    const auto [origin, size] = kit::visibleArea();
    if (backdrop) kit::addDim(*this, kBackdropOpacity, kBackdropZ);
    auto name = host::ui::Text::create();
    name->setString(className_);
    name->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    addChild(name, kNameZ);
}

// Looks only at the scene's direct children; without a current scene the answer is false.
bool stackedScreenShown() {
    host::Scene* scene = smgr::getCurScene();
    if (!scene) return false;
    for (const auto& child : scene->getChildren())
        if (isStackedLayerId(child->getTag())) return true;
    return false;
}

host::ui::ButtonPtr PlaceholderLayer::addButton(int tag, const std::string& title, host::Vec2 position, int priority,
                                                std::function<void()> onTap) {
    return addButton(kit::titledButton(tag, title, position, {160, 60}, std::move(onTap)), priority);
}

// The priority counts only for the first button, which creates the group; later ones join it
// whatever they pass.
host::ui::ButtonPtr PlaceholderLayer::addButton(host::ui::ButtonPtr button, int priority) {
    if (!group_) {
        group_ = host::ui::TouchGroup::create(priority);
        addChild(group_, kGroupZ);
    }
    group_->addWidget(button);
    return button;
}

void PlaceholderLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    // A step without guide data shows no mask.
    if (!guideMgr::getGuideInfoById(step)) return;
    host::Rect screen = kit::visibleArea().rect();
    guideMgr::showMaskLayer(step, screen, [] { smgr::removeGuideLayer(); });
}
