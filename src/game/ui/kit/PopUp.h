// The opening lines of a pop-up built from its layout: the dimmed background with its swallowing touch
// group, the layout centred in it, and a text field filling a holder of the layout.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "host/Node.h"
#include "host/ui/TextField.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

namespace kit {

struct PopUp {
    host::ui::TouchGroupPtr group;
    host::ui::WidgetPtr root;  // the layout's root
};

// Dims the screen behind the layer, adds the touch group at the priority and the layout centred in
// it; the panel at panelTag (when given and present) takes the touches on it, so a tap there is not
// one outside.
PopUp addPopUp(host::Node& layer, const std::string& layoutFile, int priority, int panelTag = -1);

struct TextInput {
    std::string placeholder;
    std::string font;
    float fontSize = 20;
    std::size_t maxLength = 32;
    int tag = -1;
};
// A text field across the holder (its height less a margin for the holder's frame), centred in it;
// null, logged with the layout's name, when there is no holder.
std::shared_ptr<host::ui::TextField> addTextInput(const host::ui::WidgetPtr& holder, const TextInput& input,
                                                  const char* layoutFile);

}  // namespace kit
