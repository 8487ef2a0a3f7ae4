/*
 * Turns a server reply into typed reward rows, lists them for the reward dialog and books them on
 * the player and the bag. Reading finishes before anything is granted, so a reply that read()
 * rejects changes nothing.
 */
#include "game/mgr/rewardReply.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/bagManager.h"

std::optional<RewardReply> RewardReply::read(const nlohmann::json& obj, const char* moneyKey,
                                             rewardReply::Heroes grants) {
    // Static, so that both branches of the conditional below are lvalues and o stays a reference;
    // a null obj then reads like an empty object.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const nlohmann::json& o = obj.is_object() ? obj : kEmpty;
    if (!obj.is_object() && !obj.is_null()) return std::nullopt;
    const nlohmann::json* money = serverRows::listMember(o, moneyKey);
    const nlohmann::json* items = serverRows::listMember(o, "item_list");
    const nlohmann::json* heroes = serverRows::listMember(o, "career_list");
    // A malformed career_list rejects the reply only when heroes may be granted; otherwise it is
    // ignored.
    if (!money || !items || (grants == rewardReply::Heroes::granted && !heroes)) return std::nullopt;
    RewardReply r;
    r.grants = grants;
    r.money = serverRows::integerRows(*money, 2, moneyKey);
    r.items = serverRows::itemRows(*items, "reward item_list");
    if (grants == rewardReply::Heroes::granted) r.heroes = serverRows::fellowRows(*heroes, "reward career_list");
    return r;
}

std::vector<RewardEntry> RewardReply::entries() const {
    std::vector<RewardEntry> out;
    out.reserve(money.size() + items.size() + heroes.size());
    // Indexes m[0] and m[1] unchecked, relying on the width of 2 that read() asks for: [2, 500]
    // becomes {0, 2, 500}.
    for (const auto& m : money) out.push_back({0, m[0], m[1]});
    for (const auto& i : items) out.push_back({0, i.itemId, i.count});
    for (const auto& h : heroes) out.push_back({1, h.careerId, 1});
    return out;
}

namespace rewardReply {

void apply(const RewardReply& reward) {
    player::getVirtualItem(reward.money);
    bagMgr::addItemToBag(g_Bag_All, reward.items);
    // Tests grants, not whether heroes is empty: an empty list must still reach the call that
    // clears the flag.
    if (reward.grants == Heroes::granted) player::addNewFellowList(reward.heroes);
}

}  // namespace rewardReply
