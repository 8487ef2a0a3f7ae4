// detentionEnemyLayer: the room preview (layer 1026), built with a floor and a room. It prepares the
// room's fight (the current room, the floor's formation and its kept battle list, the fight kind),
// fetches the room's enemy and shows its team, its fight value and the room's chest rewards; its
// challenge button leads to the team configuration, which starts the fight.
#pragma once

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class detentionEnemyLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/DetentionHouse/VantojudianUI.ExportJson";
    static constexpr const char* kFightCapFont = "fonts/arenaFightCapacityNum.fnt";
    static constexpr const char* kCountFont = "fonts/checkin_itemcount.fnt";
    static constexpr int kChallengeTag = 100, kTeamPanelTag = 201, kRewardPanelTag = 202, kFightCapPanelTag = 203,
                         kFightCapTag = 204, kTileBase = 1000, kCountTag = 2000;

    detentionEnemyLayer(int floor, int room);
    void onEnter() override;

    int floor() const { return floor_; }
    int room() const { return room_; }
    host::ui::Widget* panel(int tag) const;
    void drawEnemy();

private:
    void drawTeam();
    void drawRewards();

    int floor_, room_;
    bool asked_ = false;
};
