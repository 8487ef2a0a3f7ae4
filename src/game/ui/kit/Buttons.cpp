/*
 * Builds buttons in code and returns them without a parent, so the caller must add them to its own
 * tree.
 */
#include "game/ui/kit/Buttons.h"

#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Screen.h"

namespace kit {

host::ui::ButtonPtr titledButton(int tag, const std::string& title, host::Vec2 position, host::Size size,
                                 std::function<void()> onTap) {
    auto button = host::ui::Button::create();
    button->setTag(tag);
    button->setTitleText(title);
    button->setSize(size);
    button->setPosition(position);
    button->setTouchEnabled(true);
    button->addTouchEventListener([onTap = std::move(onTap)](host::ui::Widget*, host::ui::TouchEventType type) {
        // An empty onTap is accepted and gives a button that does nothing.
        if (type == host::ui::TouchEventType::ENDED && onTap) onTap();
    });
    return button;
}

host::ui::ButtonPtr leaveButton(int tag, host::Node& layer) {
    // The handler holds the layer by reference, so the button must not outlive it, and the layer
    // must be owned by a shared_ptr when tapped.
    return titledButton(tag, "确定", visibleArea().at(0.5f, 0.25f), {160, 60}, [&layer] {
        auto keep = layer.shared_from_this();  // removeFightLayer takes the layer off the scene
        smgr::removeFightLayer();
    });
}

}  // namespace kit
