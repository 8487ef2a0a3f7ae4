// dramaLayer: the opening battle's dialogue (layer 5001). Between the scripted attacks of the opening
// battle it shows the DB_story lines, points the player at a battle control with the arrow and asks the
// battlefield to bring fighters in and out; the battle engine drives it after each attack. The script's
// end, or the skip button, stops the battle and enters the main scene, once.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/data/ConfigTableRow.h"
#include "game/fight/fightScreens.h"
#include "game/ui/Drama/TalkBox.h"
#include "host/Geometry.h"
#include "host/Node.h"

class dramaLayer : public host::Layer, public DramaScriptScreen {
public:
    static constexpr int kSkipButtonTag = 100;
    static constexpr int kArrowTag = 110, kBackdropTag = 111;
    static constexpr float kIconSpacing = 110, kIconSize = 102, kIconY = 51;
    // How long a run may take before the script goes on without the battlefield's word.
    static constexpr float kRunGuardSeconds = 3;

    explicit dramaLayer(std::function<void()> onDone = {});

    void resetTalkView(const tables::RowPtr& storyRow) override;
    void judgeNextDrama(int index) override;
    void jumpToNextDrama(int index) override;

    // The icon a row's arrow points at (2, 4, 5 for rows 7, 22, 25; else 0) and its centre with n
    // fighters on the player's side.
    static int arrowIcon(int rowId);
    static host::Vec2 iconCentre(int icon, int fighters);

    int currentRow() const { return curRow_; }
    bool acceptsTaps() const { return taps_; }
    bool arrowShown() const;
    std::optional<host::Rect> arrowTarget() const { return arrowRect_; }
    const talkBox::TalkBox& talk() const { return *talk_; }
    bool ended() const { return ended_; }

private:
    void showArrow(const tables::RowPtr& row, std::function<void()> callback);
    void hideAll();
    void onTap(host::Vec2 p);
    void run(int rowId);
    void finish();

    std::unique_ptr<talkBox::TalkBox> talk_;
    host::NodePtr backdrop_, arrow_;
    int curRow_ = 1;
    bool taps_ = false;
    bool ended_ = false;
    std::optional<host::Rect> arrowRect_;
    std::function<void()> arrowCallback_;
    std::function<void()> onDone_;
};
