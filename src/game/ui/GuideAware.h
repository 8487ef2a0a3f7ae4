// A screen that can show tutorial steps: the guide routes a step to the screen standing at the step's
// layer id and calls its doGuide, which places the guide overlay over the guided widget.
#pragma once

class GuideAware {
public:
    virtual ~GuideAware() = default;
    virtual void doGuide() = 0;
};
