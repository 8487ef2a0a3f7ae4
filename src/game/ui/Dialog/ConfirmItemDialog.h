// confirmItemDialog: the reward dialog (layer 3698), which shows what the player has just received as
// up to eight item and hero tiles with their names and closes with one confirm button. Crediting the
// rewards is the producer's work, done when its reply arrives; the dialog only shows them. It takes
// every touch while it shows, and the top bar's back and close buttons are as they were when it
// opened once it has gone.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "game/data/cellEncodings.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

// Where the cells go, apart from the widgets.
namespace rewardPlacement {

inline constexpr int kMaxCells = 8;
inline constexpr int kColumns = 4;
inline constexpr float kGap = 5;
inline constexpr float kCellScale = 0.85f;

// The place of each drawn entry (the first min(n, 8)) around the container's origin, for cells of
// that unscaled size: four a row, the block centred, a short last row starting at the left.
std::vector<host::Vec2> places(int entries, host::Size cell);

}  // namespace rewardPlacement

class confirmItemDialog : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dialog/Qd_huodejiangliUI.ExportJson";
    static constexpr int kConfirmTag = 100, kPanelTag = 200, kCellsTag = 201;
    static constexpr int kNameTag = 100;  // the name label inside each cell holder
    static constexpr float kExitSeconds = 0.2f;

    // The rewards (a std::vector<RewardEntry>; anything else shows none) and an optional callback run
    // on confirm, before the dialog leaves.
    confirmItemDialog(std::any rewards, std::function<void()> onConfirm);

    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "confirmItemDialog"; }
    void guideCallback();

    const std::vector<RewardEntry>& rewards() const { return rewards_; }
    // The cell holders in entry order; null where an entry has no cell.
    const std::vector<host::NodePtr>& cells() const { return cells_; }
    host::ui::WidgetPtr confirmButton() const { return confirm_; }
    bool isLeaving() const { return leaving_; }

private:
    void drawItem();
    void onConfirmTap();
    void playExitAni();

    std::vector<RewardEntry> rewards_;
    std::function<void()> onConfirm_;
    host::ui::WidgetPtr panel_, container_, confirm_;
    std::vector<host::NodePtr> cells_;
    bool topButtonsShown_ = false;
    bool leaving_ = false;
};
