// detentionHouseLayer: the detention house (layer 1025), the map of both floors' rooms, each room's
// enemy alive or beaten, the chest waiting to be opened, and the rules, shop and reset buttons with the
// resets left. A tap on a floor's next room opens its preview; a room won blows up its enemy when the
// player leaves the victory screen and leaves its chest. The state and requests belong to
// detentionHouseMgr; what a tap does lives in DetentionHouseView.
#pragma once

#include <vector>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class detentionHouseLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/DetentionHouse/DetentionHouseUI.ExportJson";
    static constexpr const char* kBackground = "Image/Game/DetentionHouse/ui_vnjd_bj.jpg";
    static constexpr int kMapTag = 50, kRulesTag = 100, kShopTag = 101, kResetTag = 102, kPlateTag = 103,
                         kLeftTimesTag = 104, kUnlockAnimation = 1108, kArrowTag = 600;
    // Attempts of the information request after an accepted reset before the map is left empty.
    static constexpr int kInfoAttempts = 3;

    detentionHouseLayer();
    void onEnter() override;
    void onExit() override;

    void drawRooms();
    void refreshLeftTimes();
    void tapRoom(int floor, int room);
    void openChest(int floor, int room);
    void resetHouse();
    // The unlock of a room won: its enemy blows up and the chest takes its place.
    void unlockRoom(int floor, int room);

    bool busy() const { return busy_; }
    host::ui::Widget* map() const { return map_.get(); }
    // The widget of a drawn room, or null.
    host::ui::Widget* roomWidget(int floor, int room) const;
    const std::vector<host::NodePtr>& figures() const { return figures_; }

private:
    void buildView();
    void clearMap();
    void requestInfo(bool afterReset, int attempt);
    void addChest(host::ui::Widget& room, int floor, int roomNumber, float x);
    host::NodePtr makeFigure(int floor, bool beaten, int tag);

    host::ui::WidgetPtr map_;
    std::vector<host::NodePtr> figures_;
    std::vector<host::NodePtr> placed_;  // the rooms and further pages on the map
    bool busy_ = false;
    float mapWidth_ = 0;
    host::Vec2 lastTouch_;
};
