// The main menu's rules apart from its widgets: what each button does, where the table's entries
// stand, how the fold-out row moves, which dots wait for a function, and where a tutorial tap leads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Geometry.h"

namespace tables {
struct MenuRecord;
}

namespace mainMenuView {

inline constexpr int kAvatarTag = 150;
inline constexpr int kMarkerTagBase = 1000;
inline constexpr int kBaseImageTag = 2000;
inline constexpr int kMenuPriority = 10;
inline constexpr const char* kChatSoonText = "聊天即将开启";

// What a release on a button does.
struct Button {
    enum What { Open, OpenShop, OpenTeam, Fold, Toast };
    const char* sound;
    int funcId;  // checked with its toast before the action; 0 none
    What what;
    int layerId = 0;
    std::optional<int> arg;  // the screen's argument (the recharge screen's page)
};
std::optional<Button> onRelease(int tag);

// The function whose unlock a button's dot waits for; 0 for the dots that always show.
int dotFunction(int tag);
// Whether the first-recharge button shows for a visibility signal's status (2: claimed).
bool firstRechargeShown(int status);
// The head group's text for an entry: level, VIP level or name; "" for any other tag.
std::string headText(int tag, int level, int vip, const std::string& name);

// The placement of the main list: a base stands at the screen's corner given by its directions plus
// its offset; an entry that hangs on the current base stands a whole base size plus its offset away in
// its directions. sizeOf gives each entry's size.
struct Placed {
    int tag;
    host::Vec2 at;
};
std::vector<Placed> placeMainList(const std::vector<const tables::MenuRecord*>& entries, host::Size screen,
                                  const std::function<host::Size(int tag)>& sizeOf);
// A head or top-row entry: x from the left, y down from the top.
host::Vec2 placeFromTopLeft(const tables::MenuRecord& entry, host::Size screen);
// A marker of a fold-out button: under the row 20 below the bottom edge at the button's x; for the
// button above the toggle 20 beyond the right edge at its height, turned by 90 degrees.
struct Marker {
    host::Vec2 at;
    float rotation;
};
Marker markerFor(int tag, host::Vec2 button, host::Size screen);

// One move of the fold and unfold: after its delay, by its offset, over 0.2 seconds.
inline constexpr float kFoldSeconds = 0.2f;
struct Move {
    enum Ease { None, ElasticOut, In };
    float delay;
    host::Vec2 by;
    Ease ease;
};
enum class Group { Row, Formation, RowMarker, FormationMarker };
// k: the widget's place in its group, from 1.
Move foldMove(Group group, int k, bool unfolding);
// The arrow's rotation once the fold flag is set.
inline float arrowRotation(bool unfolded) { return unfolded ? 0 : 180; }

// What a tutorial tap on the main menu opens, by the step current at the tap; none leaves the overlay.
struct GuideOpen {
    int layerId;
    std::optional<int> arg;
    bool normalFight;  // the fight kind goes to the normal dungeon first
};
std::optional<GuideOpen> guideOpens(int step);

}  // namespace mainMenuView
