/*
 * Hides the differences between the label classes behind dynamic_cast chains, and scales a label
 * from the measured size of its text.
 */
#include "game/ui/kit/FitLabel.h"

#include <algorithm>

#include "host/Label.h"
#include "host/LabelProtocol.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/TextBMFont.h"

namespace kit {

host::Size unscaledTextSize(const host::Node& label) {
    if (auto* ttf = dynamic_cast<const host::Label*>(&label)) return ttf->getTextSize();
    // The text widget is measured through its renderer, because the widget's own size can be that
    // of a wrapping box.
    if (auto* text = dynamic_cast<const host::ui::Text*>(&label)) return text->getRenderer()->getTextSize();
    return label.getContentSize();
}

// Works from the unscaled size, not the current scale, so a label shrunk for a long text returns
// to fullScale when a short one follows.
void fitLabel(host::Node& label, host::Size box, float fullScale) {
    host::Size s = unscaledTextSize(label);
    float scale = fullScale;
    // Text of 200 by 20 in a box of 100 by 30 gets 0.5 from its width; the height would allow 1.5.
    // Empty text has no width to divide by and keeps fullScale.
    if (box.width > 0 && s.width > 0) scale = std::min(scale, box.width / s.width);
    if (box.height > 0 && s.height > 0) scale = std::min(scale, box.height / s.height);
    label.setScale(scale);
}

bool setLabelText(host::Node& label, const std::string& text) {
    if (auto* plain = dynamic_cast<host::LabelProtocol*>(&label))
        plain->setString(text);
    else if (auto* bm = dynamic_cast<host::ui::TextBMFont*>(&label))
        bm->setString(text);
    else if (auto* atlas = dynamic_cast<host::ui::TextAtlas*>(&label))
        atlas->setString(text);
    else if (auto* t = dynamic_cast<host::ui::Text*>(&label))
        t->setString(text);
    else
        return false;
    return true;
}

std::string labelString(const host::Node& label) {
    if (auto* plain = dynamic_cast<const host::LabelProtocol*>(&label)) return plain->getString();
    if (auto* bm = dynamic_cast<const host::ui::TextBMFont*>(&label)) return bm->getString();
    if (auto* atlas = dynamic_cast<const host::ui::TextAtlas*>(&label)) return atlas->getString();
    if (auto* t = dynamic_cast<const host::ui::Text*>(&label)) return t->getString();
    return {};
}

bool setFittingText(host::Node& label, const std::string& text, host::Size box, float fullScale) {
    // The text must be in place before fitting, which measures it; a node that is no label keeps
    // its scale.
    if (!setLabelText(label, text)) return false;
    fitLabel(label, box, fullScale);
    return true;
}

}  // namespace kit
