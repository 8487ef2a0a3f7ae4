// The screens' numbers in bitmap fonts: the label with the tag under a parent, made, placed and added
// the first time it is asked for and found again after, so that a refresh only sets its text.
#pragma once

#include <memory>
#include <string>

#include "host/Geometry.h"
#include "host/LabelBMFont.h"
#include "host/Node.h"

namespace kit {

std::shared_ptr<host::LabelBMFont> numberLabel(host::Node& parent, int tag, const std::string& font, host::Vec2 at,
                                               host::Vec2 anchor = {0.5f, 0.5f}, int zOrder = 0);

}  // namespace kit
