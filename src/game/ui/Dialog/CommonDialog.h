// commonDialog: the common dialog (layer 3999): a title, a text, a confirm button and an optional
// cancel button.
#pragma once

#include <functional>
#include <string>

#include "game/ui/GuideAware.h"
#include "host/Node.h"

class commonDialog : public host::Layer, public GuideAware {
public:
    commonDialog(std::string title, std::string text, std::function<void()> confirm, bool singleButton);
    void doGuide() override;
    void guideCallback();

private:
    std::function<void()> confirm_;
};
