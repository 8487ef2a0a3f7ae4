/*
 * Assembles a pop-up from the panel helpers and puts a text field into a holder widget. An absent
 * panel is passed over without a message, while an absent holder is logged and yields null, so
 * callers of addTextInput must check its result.
 */
#include "game/ui/kit/PopUp.h"

#include "game/common/log.h"
#include "game/ui/kit/Panel.h"

namespace kit {

namespace {
// Room the holder's frame keeps above and below the typed text.
constexpr float kHolderMargin = 15;
}  // namespace

PopUp addPopUp(host::Node& layer, const std::string& layoutFile, int priority, int panelTag) {
    PopUp p;
    p.group = addDimmedGroup(layer, priority);
    p.root = addCentredLayout(*p.group, layoutFile);
    if (panelTag >= 0)
        if (auto panel = host::ui::seekWidgetByTag(p.root, panelTag)) panel->setTouchEnabled(true);
    return p;
}

std::shared_ptr<host::ui::TextField> addTextInput(const host::ui::WidgetPtr& holder, const TextInput& input,
                                                  const char* layoutFile) {
    if (!holder) {
        Log::error("pop-up: layout lacks the text holder", layoutFile);
        return nullptr;
    }
    host::Size s = holder->getContentSize();
    auto field = host::ui::TextField::create(input.placeholder, input.font, input.fontSize);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(input.maxLength);
    // The margin is the total for both edges: a holder 60 high gets a field 45 high, centred with
    // 7.5 to spare above and below.
    field->setContentSize({s.width, s.height - kHolderMargin});
    field->setPosition(s.width / 2, s.height / 2);
    field->setTag(input.tag);
    holder->addChild(field);
    return field;
}

}  // namespace kit
