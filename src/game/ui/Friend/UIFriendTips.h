// friendTips: a friend's detail (layer 1097), a stacked screen over the friends screen: the friend's
// head, level, name, rank, fight value and battle team, fetched anew at every opening, with a friend
// battle against that team and the deletion of the friend. The battle waits for this very friend's
// detail; the deletion asks first and is then carried out by the friends screen
// (g_Event_Firend_Delete).
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/kit/ScreenBase.h"

class friendTips : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Friend/HaoyouTipsUI.ExportJson";
    static constexpr int kPanelTag = 1, kHeadFrameTag = 401, kNameHolderTag = 402, kRankTag = 10, kFightTag = 11,
                         kHeroAreaTag = 12, kBattleTag = 20, kDeleteTag = 21, kValueTag = 30;
    static constexpr float kTileScale = 0.8f, kTileGap = 10;

    explicit friendTips(std::int64_t friendId);

    std::int64_t friendId() const { return friendId_; }
    // Whether the detail of this friend has arrived (the battle and the deletion wait for it).
    bool loaded() const;
    void battle();
    // Asks, then hands the deletion to the friends screen and closes.
    void askDelete();

private:
    void draw();
    void enableActions();

    std::int64_t friendId_;
};
