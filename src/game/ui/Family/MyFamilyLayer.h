// myFamilyLayer: my family (layer 1061). It draws the family the manager keeps (name, level, id,
// notice, member count, experience, emblem) and its members, and leads to management (officers
// only), the family shop, donation, the welfare, the member pop-up and quitting or dismissing. The
// other family screens keep it current by their events.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game/ui/kit/ScreenBase.h"

class myFamilyLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Family/MyFamilyUI.ExportJson";
    static constexpr int kName = 10, kLevel = 11, kId = 12, kNotice = 13, kMemberCount = 14, kExpLabel = 15,
                         kExpBar = 16, kIconHolder = 17;
    static constexpr int kManage = 20, kExit = 21, kWelfare = 22, kShop = 23, kDonate = 24, kDungeon = 25;
    static constexpr int kMemberList = 30, kRowTemplate = 40, kRowName = 41, kRowLevel = 42, kRowContribute = 43,
                         kRowTitle = 44;
    static constexpr float kRowHeight = 72;

    myFamilyLayer();
    void onEnter() override;
    void onExit() override;

    void drawInfo();
    void drawMembers();
    // The member row's tap: the simple view of the member pop-up for that member.
    void openMember(std::int64_t characterId);
    void quit();
    const std::vector<host::ui::WidgetPtr>& rows() const { return rows_; }

private:
    void drawDots();
    void drawOwnContribution();

    std::vector<host::ui::WidgetPtr> rows_;
    std::map<std::int64_t, host::ui::WidgetPtr> rowOf_;
};
