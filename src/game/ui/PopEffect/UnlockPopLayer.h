// unlockLayer: the function-unlocked pop-up (layer 4003): turning light rays behind the function's
// title and the line naming the next function to open. Any touch that ends closes it; closing shows
// the current tutorial step, which the announcement has made the function's first step.
#pragma once

#include <cstdint>

#include "game/ui/kit/ScreenBase.h"
#include "host/Label.h"
#include "host/Node.h"
#include "host/ui/TouchGroup.h"

class unlockLayer : public kit::ScreenBase {
public:
    static constexpr std::uint8_t kShadeAlpha = 194;
    static constexpr float kNextLineFontSize = 30;

    explicit unlockLayer(int funcId);

    int getFuncId() const { return funcId_; }
    // "<name>将在<level>级开启" of the next function to open; null when no function opens later.
    const host::LabelPtr& getNextUnlockLabel() const { return nextLine_; }
    const host::ui::TouchGroupPtr& getTouchGroup() const { return group_; }
    // The title image, or null when the function has none.
    const host::NodePtr& getTitle() const { return title_; }

    void onEnter() override;

private:
    void onClosed() override;

    int funcId_;
    host::NodePtr title_;
    host::LabelPtr nextLine_;
};
