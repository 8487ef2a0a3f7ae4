// What the detention house's screens show and decide, apart from their widgets: the rooms of both
// floors from the reward table with their places and tags, what a tap on a room does, whether a chest
// waits, the map's width and dragging, the resets-left text, and the room preview's tile places and
// reward entries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/mgr/DetentionHouseManager.h"
#include "host/Geometry.h"

namespace detentionView {

inline constexpr int kRoomStep = 190;
inline constexpr int kRoomBase = 60;
inline constexpr int kMapPerRoom = 140;
inline constexpr int kRoomsPerPage = 5;

// One room of a floor, as the reward table lists it: its place on the map background (from its lower
// left corner) and the tag of its widget.
struct Room {
    int floor = 0;
    int room = 0;  // from 1 on its floor
    host::Vec2 position;
    int tag = 0;
};
// The rows of DB_detetion_reward from id 1 up to the first missing one (99 at most): floor 1's rows are
// its rooms in order, every other row the next room of floor 2.
std::vector<Room> rooms();
int roomTag(int floor, int room);
// The floor and room of a room widget's tag (300 + n floor 1, otherwise 200 + n floor 2).
std::pair<int, int> roomOfTag(int tag);
int chestTag(int floor);

// The larger of the two floors' room counts.
int pages(const std::vector<Room>& rooms);
float mapWidth(const std::vector<Room>& rooms);
// The copies of the background laid behind the first one.
int extraPages(const std::vector<Room>& rooms);
// The background's x after a drag by dx, or none when it would leave [screen width - map width,
// screen width / 2].
std::optional<float> dragTo(float x, float dx, float screenWidth, float mapWidth);

// Whether room n shows the chest waiting to be opened.
bool chestWaits(const DetentionFloorRecord& floor, int room);

enum class Tap {
    ClearEarlierFirst,  // "请先通过前面的关卡"
    Nothing,
    OpenChest,       // the chest of the floor's last cleared room
    OpenChestFirst,  // "请先打开宝箱"
    Preview,         // the room preview of that room
};
Tap tapRoom(const DetentionFloorRecord& floor, int room);

// "剩余次数 " and the resets left (which may be 0 or below).
std::string leftTimesText(int left);

// A reward entry of the room preview: the item id and the count text as the table writes it ("?"
// too).
struct RewardText {
    std::int64_t itemId = 0;
    std::string count;
};
std::vector<RewardText> rewardEntries(const std::string& rewardCell);
// Tile i (from 1) of the enemy team and of the rewards, from their panel's centre.
float teamTileX(int i, float tileWidth, float panelWidth);
float rewardTileX(int i, float tileWidth, float panelWidth);

inline constexpr const char* kRules =
    "1、战斗过程中，敌我双方死掉的角色无法再次参与战斗。|| ||"
    "2、上层已经参与过战斗的角色无法下层的战斗，下层已经参与过战斗的角色无法在上层参与战斗。|| ||"
    "3、玩家每天参与一次据点讨伐，vip10以上玩家每天可以参与多次。|| ||"
    "4、玩家每战胜一波一敌人，都可以开启宝箱获得大量奖励。";

}  // namespace detentionView
