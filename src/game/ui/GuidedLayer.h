// The one layer of a screen module (home scene, main menu, top bar): a plain layer that answers the
// tutorial's routing with the module's doGuide.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "game/ui/GuideAware.h"
#include "host/Node.h"

class GuidedLayer : public host::Layer, public GuideAware {
public:
    // name: the layer's name; guideClass: the bg_class of the steps it shows.
    GuidedLayer(const std::string& name, std::string guideClass, std::function<void()> onGuide)
        : guideClass_(std::move(guideClass)), onGuide_(std::move(onGuide)) {
        setName(name);
    }
    void doGuide() override {
        if (onGuide_) onGuide_();
    }
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == guideClass_; }

private:
    std::string guideClass_;
    std::function<void()> onGuide_;
};
