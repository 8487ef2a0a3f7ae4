// Number labels that fit their box: a label shows its text at its full scale while the text fits, and
// shrinks (never grows) until it does, so that the widest amount a table allows still reads whole
// inside its plate, frame or column instead of running into what stands beside it.
#pragma once

#include <string>

#include "host/Geometry.h"
#include "host/Node.h"

namespace kit {

// The size the label's text takes at scale 1 (the text itself, not a wrapping box).
host::Size unscaledTextSize(const host::Node& label);
// Scales the label to the largest scale up to fullScale at which its text fits the box (in the space
// the label is placed in). A box side of 0 leaves that side unbounded.
void fitLabel(host::Node& label, host::Size box, float fullScale = 1);
// Sets the text of a label of any kind (TrueType, bitmap font, character atlas, or their widgets);
// false when the node is no label.
bool setLabelText(host::Node& label, const std::string& text);
// The text of a label of any of those kinds; empty for a node that is no label.
std::string labelString(const host::Node& label);
// Sets the text and fits the label to the box.
bool setFittingText(host::Node& label, const std::string& text, host::Size box, float fullScale = 1);

}  // namespace kit
