// UIPopBar: the toast (layer 5000), a short text that pops in and goes by itself. Its frame and label
// come from its layout; it takes no touches, so touches pass through to whatever stands below it.
#pragma once

#include <memory>
#include <string>

#include "host/Node.h"

namespace host::ui {
class Text;
class Widget;
}  // namespace host::ui

class UIPopBar : public host::Layer {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Common/PopBarUI.ExportJson";
    static constexpr int kFrameTag = 100;
    static constexpr int kLabelTag = 101;
    // A text too long for the layout's frame widens it to this.
    static constexpr float kWideFrameWidth = 630;
    // Room the label leaves to the frame's edges before the frame widens.
    static constexpr float kTextMargin = 80;
    static constexpr float kAboveCentre = 50;
    static constexpr float kStartScale = 0.7f;
    static constexpr float kStepTime = 0.09f;
    static constexpr float kHoldTime = 1.5f;
    // Pop-in (four steps) plus the hold: how long a toast stands.
    static constexpr float kLifeTime = 4 * kStepTime + kHoldTime;

    explicit UIPopBar(std::string text);
    // Shows the stored text and starts the pop-in, hold and removal.
    void PopWithString();
    bool checkSameText(const std::string& text) const { return stringValue == text; }

private:
    std::string stringValue;
    std::shared_ptr<host::ui::Widget> frame_;
    std::shared_ptr<host::ui::Text> label_;
};
