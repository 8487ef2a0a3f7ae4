// The titled buttons of the screens drawn without a layout of their own (stand-in screens, the
// standing parts) and the leave button of the battle's result screens.
#pragma once

#include <functional>
#include <string>

#include "host/Geometry.h"
#include "host/Node.h"
#include "host/ui/Button.h"

namespace kit {

// A titled button that runs onTap on a release inside it.
host::ui::ButtonPtr titledButton(int tag, const std::string& title, host::Vec2 position, host::Size size,
                                 std::function<void()> onTap);
// The result screen's "确定" below the middle of the screen: it ends the battle's presentation and
// takes the layer off the scene.
host::ui::ButtonPtr leaveButton(int tag, host::Node& layer);

}  // namespace kit
