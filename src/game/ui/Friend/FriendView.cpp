/*
 * Turns friendMgr's records and counters into button faces, texts, dots and tap results for the
 * friend screens. A tap is judged afresh from the manager's current lists, giving a result that
 * toastOf maps to a message or to null. The one thing kept here is which candidate list is on
 * show; the rest is read at each call.
 */
#include "game/ui/Friend/FriendView.h"

#include <algorithm>

namespace friendView {
namespace {

constexpr const char* kFace = "ui_haoyou_andb01.png";
constexpr const char* kWideFace = "ui_haoyou_andb02.png";
constexpr const char* kInvitedFace = "ui_haoyou_wz_ysc.png";

AddList g_addList = AddList::Recommended;

// Points into the manager's list, so use the result at once rather than keeping it; null when the
// id is not listed.
const FriendRecord* friendOf(std::int64_t id) {
    const auto& list = friendMgr::getFriendList();
    auto it = std::find_if(list.begin(), list.end(), [&](const FriendRecord& f) { return f.id == id; });
    return it == list.end() ? nullptr : &*it;
}

bool collectable(int status) { return status == g_Friend_Gift_CollectAndSend || status == g_Friend_Gift_Collect; }
// Reached at equality: 20 collected of 20 allowed counts as used up.
bool limitReached() { return friendMgr::getHasGetPowerCount() >= friendMgr::getMaxCanGetPowerCount(); }

}  // namespace

GiftFace giftFace(int status) {
    switch (status) {
        case g_Friend_Gift_CanSend: return {"ui_haoyou_btwz_zs.png", kFace, true, true};
        case g_Friend_Gift_CollectAndSend: return {"ui_haoyou_btwz_lqbzs.png", kWideFace, true, true};
        case g_Friend_Gift_Collect: return {"ui_haoyou_btwz_lq.png", kFace, true, true};
        case g_Friend_Gift_Collected: return {"ui_haoyou_wz_ylq.png", "ui_haoyou_wz_ylq.png", false, false};
        default: return {"ui_haoyou_wz_yzs.png", "ui_haoyou_wz_yzs.png", false, false};
    }
}

Gift gift(std::int64_t friendId) {
    const FriendRecord* f = friendOf(friendId);
    if (!f) return Gift::Stale;
    // Tested before the limit, so a gift already dealt with stays silent instead of raising the
    // VIP toast.
    if (!giftFace(f->status).enabled) return Gift::Disabled;
    // Giving is not limited; collecting is, by the VIP allowance.
    if (collectable(f->status) && limitReached()) return Gift::Limit;
    return Gift::Send;
}

CollectAll collectAll() {
    // Comes first, so with no gift waiting the answer is Nothing even when the limit is reached.
    if (friendMgr::getFriendCanGetPowerCount() == 0) return CollectAll::Nothing;
    return limitReached() ? CollectAll::Limit : CollectAll::Send;
}

const char* toastOf(Gift g) { return g == Gift::Limit ? kVipLimitToast : nullptr; }

const char* toastOf(CollectAll c) {
    switch (c) {
        case CollectAll::Nothing: return kNothingToCollectToast;
        case CollectAll::Limit: return kVipLimitToast;
        case CollectAll::Send: return nullptr;
    }
    return nullptr;
}

std::string collectedText() {
    return "领取体力：" + std::to_string(friendMgr::getHasGetPowerCount()) + "/" +
           std::to_string(friendMgr::getMaxCanGetPowerCount());
}

std::string friendCountText() { return "好友数量：" + std::to_string(friendMgr::getFriendsCount()); }

bool friendsDot() { return friendMgr::getFriendCanGetPowerCount() > 0 && !limitReached(); }
bool requestsDot() { return friendMgr::getFriendReqCount() > 0; }

// Leaves the limit out, unlike friendsDot: with two gifts waiting, the limit reached and one
// request, friendsDot is false but this gives 3.
std::int64_t mainMenuCount() { return friendMgr::getFriendCanGetPowerCount() + friendMgr::getFriendReqCount(); }

AddList addList() { return g_addList; }
void setAddList(AddList list) { g_addList = list; }

const std::vector<FriendCandidateRecord>& candidates(AddList list) {
    return list == AddList::Found ? friendMgr::getFriendSearchList() : friendMgr::getFriendRecommendList();
}

// An invited candidate gets a disabled button in normal colours; a full one or the player's own
// entry is disabled and grayed, over either face.
AddFace addFace(const FriendCandidateRecord& c, const std::string& ownName) {
    AddFace f = c.hasInvited == 1 ? AddFace{kInvitedFace, false, false, false} : AddFace{kFace, true, true, false};
    if (c.inviteFull == 1 || c.name == ownName) {
        f.enabled = false;
        f.gray = true;
    }
    return f;
}

Add add(AddList list, std::int64_t playerId, const std::string& ownName) {
    const auto& shown = candidates(list);
    auto it =
        std::find_if(shown.begin(), shown.end(), [&](const FriendCandidateRecord& c) { return c.id == playerId; });
    if (it == shown.end()) return Add::Stale;
    // Ahead of the full test, so the player's own entry gets its own toast even when its requests
    // are full.
    if (it->name == ownName) return Add::Yourself;
    if (it->inviteFull == 1) return Add::Full;
    return Add::Send;
}

const char* toastOf(Add a) {
    switch (a) {
        case Add::Yourself: return kNotYourselfToast;
        case Add::Full: return kInviteFullToast;
        default: return nullptr;
    }
}

std::string deleteText(const std::string& name) { return "确定要删除好友“" + name + "”吗？"; }

bool detailOf(std::int64_t friendId) {
    const FriendDetailRecord* d = friendMgr::getCurFriendDetail();
    // The manager holds one current detail, which may be absent or belong to another friend; both
    // give false.
    return d && d->id == friendId;
}

}  // namespace friendView
