// A screen that can show tutorial steps: the guide routes a step to the screen standing at the step's
// layer id, when that screen is the step's class, and calls its doGuide, which places the guide overlay
// over the guided widget.
#pragma once

#include <string>

class GuideAware {
public:
    virtual ~GuideAware() = default;
    virtual void doGuide() = 0;
    // Whether a step's bg_class names this screen.
    virtual bool isGuideClass(const std::string& bgClass) const = 0;
};
