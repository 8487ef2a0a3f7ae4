// commonDialog: the common dialog (layer 3999): a title, a text, a confirm button and an optional
// cancel button over a dimmed screen. It takes every touch at the pop-up priority, so nothing below it
// can be touched while it shows; the guide overlay (one step lower) stays below it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"

namespace host::ui {
class Button;
}  // namespace host::ui

class commonDialog : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dialog/jjc_shopTipsUI.ExportJson";
    static constexpr int kConfirmTag = 100;
    static constexpr int kCancelTag = 101;
    static constexpr int kTitleTag = 200;
    static constexpr int kTextTag = 201;

    // An empty title or text leaves its label empty; confirm may be empty (the dialog then stays open
    // on confirm); singleButton leaves only the confirm button, moved to the middle.
    commonDialog(const std::string& title, const std::string& text, std::function<void()> confirm, bool singleButton);
    // During a tutorial step: disables cancel and puts the guide overlay over the step's widget (the
    // whole visible area when the dialog has no widget with that tag).
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "commonDialog"; }
    // The tutorial moves on from its current step; outside the tutorial only a guide overlay goes.
    void guideCallback();

    void onExit() override;

private:
    void onConfirm();

    std::function<void()> confirm_;
    std::shared_ptr<host::ui::Button> confirmButton_;
    std::shared_ptr<host::ui::Button> cancelButton_;
};
