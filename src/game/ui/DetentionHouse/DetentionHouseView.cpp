/*
 * Holds the map's arithmetic and the tap rules as plain functions without state, so the screens
 * only draw and act on the results. rooms() is the starting point: page count, map width and extra
 * pages all derive from its list.
 */
#include "game/ui/DetentionHouse/DetentionHouseView.h"

#include <algorithm>
#include <cmath>

#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"

namespace detentionView {

std::vector<Room> rooms() {
    std::vector<Room> out;
    int counts[2] = {0, 0};
    for (int id = 1; id <= 99; ++id) {
        auto row = DB_detetion_reward::getDataById(id);
        if (!row) break;
        int floor = (*row)[DB_detetion_reward::col::floor].integer() == 1 ? 1 : 2;
        int n = ++counts[floor - 1];
        // Floor 1's room 1 stands at x 250, y 150 with tag 301.
        out.push_back({floor, n, {float(n * kRoomStep + kRoomBase), floor == 1 ? 150.0f : 450.0f}, roomTag(floor, n)});
    }
    return out;
}

int roomTag(int floor, int room) { return (floor == 1 ? 300 : 200) + room; }
// Undoes roomTag. Floor 2 stays below 300 because rooms() reads at most 99 rows.
std::pair<int, int> roomOfTag(int tag) { return tag >= 300 ? std::pair{1, tag - 300} : std::pair{2, tag - 200}; }
int chestTag(int floor) { return floor == 1 ? 501 : 500; }

int pages(const std::vector<Room>& rooms) {
    int p = 0;
    for (const auto& r : rooms) p = std::max(p, r.room);
    return p;
}
float mapWidth(const std::vector<Room>& rooms) { return float(pages(rooms) * kMapPerRoom); }
int extraPages(const std::vector<Room>& rooms) {
    int p = pages(rooms);
    // Rounds up, then takes off the page already there: 7 rooms need 2 pages, so 1 extra.
    return p == 0 ? 0 : (p + kRoomsPerPage - 1) / kRoomsPerPage - 1;
}

std::optional<float> dragTo(float x, float dx, float screenWidth, float mapWidth) {
    float to = x + dx;
    // A step past a limit is refused whole, not shortened. With a screen of 960 and a map of 1400,
    // x may run from -440 to 480.
    if (to < screenWidth - mapWidth || to > screenWidth / 2) return std::nullopt;
    return to;
}

bool chestWaits(const DetentionFloorRecord& f, int room) { return f.roomId != f.rewardId && room == f.rewardId + 1; }

// The order of the checks matters. With roomId 3 and rewardId 2, room 5 needs earlier rooms first,
// room 3 opens its chest, room 4 must wait for that chest, and rooms 1 and 2 do nothing. Once
// rewardId is 3, room 4 gives the preview.
Tap tapRoom(const DetentionFloorRecord& f, int room) {
    if (room > f.roomId + 1) return Tap::ClearEarlierFirst;
    if (room < f.rewardId) return Tap::Nothing;
    if (f.rewardId != f.roomId) {
        if (room == f.rewardId + 1) return Tap::OpenChest;
        if (room == f.rewardId) return Tap::Nothing;
        return Tap::OpenChestFirst;
    }
    if (room == f.roomId + 1) return Tap::Preview;
    return Tap::Nothing;
}

std::string leftTimesText(int left) { return "剩余次数 " + std::to_string(left); }

std::vector<RewardText> rewardEntries(const std::string& cell) {
    std::vector<RewardText> out;
    if (cell.empty()) return out;
    for (const auto& entry : tool::split(cell, "*")) {
        auto fields = tool::split(entry, "|");
        std::int64_t id = 0;
        // A malformed entry is dropped and the rest kept: "7|5*x*8|?" gives items 7 and 8.
        if (fields.size() != 2 || !tables::parseField(fields[0], id)) continue;
        out.push_back({id, fields[1]});
    }
    return out;
}

float teamTileX(int i, float tileWidth, float panelWidth) {
    // Team tiles are spaced by their shrunken width: 100 becomes 78, so they stand 81 apart.
    float w = tileWidth * 0.78f;
    return float(i - 1) * (w + 3) + w / 2 - panelWidth / 2 + 5;
}
float rewardTileX(int i, float tileWidth, float panelWidth) {
    return float(i) * tileWidth - panelWidth / 2 - tileWidth / 2 + 12;
}

}  // namespace detentionView
