/*
 * Finds or makes a label by tag; font, position, anchor and z-order count only on the call that
 * makes it, so later calls can't move or restyle it.
 */
#include "game/ui/kit/NumberLabel.h"

namespace kit {

std::shared_ptr<host::LabelBMFont> numberLabel(host::Node& parent, int tag, const std::string& font, host::Vec2 at,
                                               host::Vec2 anchor, int zOrder) {
    auto label = std::dynamic_pointer_cast<host::LabelBMFont>(parent.getChildByTag(tag));
    if (!label) {
        label = host::LabelBMFont::create("", font);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        parent.addChild(label, zOrder, tag);
    }
    return label;
}

}  // namespace kit
