// The desktop keyboard's panel keys (Return, Escape, a Tab outside the fields), answered by the screen
// on top of the current scene. The texts, marquees, floating words and the top bar above the screens
// take no keys and are passed over; while the player waits (spinner, loading screen) or a tutorial
// step asks for one tap, keys do nothing. The screen on top decides through its key handler; a stacked
// screen that does not use Escape goes back as the top bar's back button does; Tab starts the typing
// in the screen's first field. Nothing below the screen on top gets a key.
#include <algorithm>
#include <vector>

#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneState.h"
#include "host/Director.h"
#include "host/ui/TextInput.h"

namespace smgr {

namespace {

bool takesNoKeys(int tag) {
    switch (tag) {
        case g_common_ui_topmenu:
        case g_effect_ui_boardcast:
        case g_common_ui_waveTxt:
        case g_common_ui_scrollText:
        case g_common_ui_fvWaveTxt:
        case g_common_ui_popbar: return true;
        default: return false;
    }
}

bool holdsKeys(int tag) { return tag == g_common_waiting || tag == g_common_ui_loading || tag == g_common_ui_guide; }

// The pop-ups that take touches above the tutorial's overlay (which draws above them) take its keys too.
bool popUpAboveGuide(const host::Scene& scene) {
    for (int tag : {g_common_ui_levelUp.id, g_common_ui_starUp.id, g_common_ui_unlockFunc.id, g_common_ui_itemInfo.id,
                    g_common_ui_addNewFellow.id})
        if (auto p = scene.getChildByTag(tag); p && p->isVisible()) return true;
    return false;
}

}  // namespace

bool onKeyPressed(const host::KeyEvent& e) {
    auto scene = detail::state().scene;
    if (!scene || !scene->isRunning()) return false;
    // From the top of the draw order down; a copy, since a key may open or close layers.
    std::vector<host::NodePtr> children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const host::NodePtr& child = *it;
        if (!child->isVisible() || child->getParent() != scene.get() || takesNoKeys(child->getTag())) continue;
        if (child->getTag() == g_common_ui_guide && popUpAboveGuide(*scene)) continue;
        if (holdsKeys(child->getTag())) return true;
        auto* layer = dynamic_cast<host::Layer*>(child.get());
        if (!layer) continue;
        auto keep = child;
        if (layer->onKeyPressed(e)) return true;
        if (e.key == host::Key::Tab) return host::ui::focusFirstTextField(layer, e.shift);
        if (e.key == host::Key::Escape && isStackedLayerId(child->getTag())) {
            auto bar = std::dynamic_pointer_cast<host::Layer>(scene->getChildByTag(g_common_ui_topmenu));
            return bar && bar->isVisible() && bar->onKeyPressed(e);
        }
        return false;
    }
    return false;
}

void installKeyRoad() { host::Director::getInstance().getKeyDispatcher().setHandler(&onKeyPressed); }

}  // namespace smgr
