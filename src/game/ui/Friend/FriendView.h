// What the friends screen and the friend detail pop-up show and decide, apart from their widgets: the
// gift button of each gift state, what a tap on a gift, collect-all, add or search leads to, the two
// counts, the tabs' dots and the main menu's friend dot. Everything is read from friendMgr.
#pragma once

#include <cstdint>
#include <string>

#include "game/mgr/friendManager.h"

namespace friendView {

inline constexpr const char* kVipLimitToast = "提升VIP可获得更多领取次数";
inline constexpr const char* kNothingToCollectToast = "没有可以领取的体力了";
inline constexpr const char* kNotYourselfToast = "不能添加自己为好友";
inline constexpr const char* kInviteFullToast = "对方好友请求已经满了";
inline constexpr const char* kEmptySearchToast = "请先输入玩家ID";
inline constexpr const char* kSearchPlaceholder = "请输入昵称";
inline constexpr const char* kDeleteTitle = "删除好友";

// The face of a gift button: the state's image, shown on the button's face or as the face itself.
struct GiftFace {
    const char* statusImage;
    const char* face;  // the button's face; the status image itself when onFace is false
    bool onFace;       // the status image stands on the face (image 404 shown)
    bool enabled;
};
// By the friend's gift state; an unknown state draws as given today (disabled).
GiftFace giftFace(int status);

// What a gift tap leads to.
enum class Gift {
    Stale,     // the friend is no longer listed: nothing
    Limit,     // a gift waits but today's collections are used up: the VIP toast
    Disabled,  // sent or collected today: nothing
    Send,      // the gift request for the friend
};
Gift gift(std::int64_t friendId);

enum class CollectAll { Nothing, Limit, Send };
CollectAll collectAll();
// The toast of a refused tap; null for one that sends or does nothing.
const char* toastOf(Gift g);
const char* toastOf(CollectAll c);

// "领取体力：3/20" and "好友数量：12".
std::string collectedText();
std::string friendCountText();
// The friends tab's dot: a gift waits and today's collections are not used up; the requests tab's: a
// request waits.
bool friendsDot();
bool requestsDot();
// The main menu's friend dot on leaving: the friends whose gift waits plus the requests.
std::int64_t mainMenuCount();

// The candidates' list the add panel shows: the recommendations, or the results of the last search.
// It outlives the screen: recommendations loading and the screen closing switch it back.
enum class AddList { Recommended, Found };
AddList addList();
void setAddList(AddList list);
const std::vector<FriendCandidateRecord>& candidates(AddList list);

// The add button of a candidate.
struct AddFace {
    const char* face;
    bool imageShown;  // the image on it (417)
    bool enabled;
    bool gray;
};
AddFace addFace(const FriendCandidateRecord& c, const std::string& ownName);
enum class Add { Stale, Yourself, Full, Send };
// The candidate of that id in the list shown; the stale one is no longer there.
Add add(AddList list, std::int64_t playerId, const std::string& ownName);
const char* toastOf(Add a);

// The question before a friend is deleted.
std::string deleteText(const std::string& name);

// The detail pop-up's battle and delete: only with the detail of this very friend at hand.
bool detailOf(std::int64_t friendId);

}  // namespace friendView
