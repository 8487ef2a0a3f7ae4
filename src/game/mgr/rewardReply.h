// The reward a claim or purchase reply grants, read at the boundary and applied in one place by every
// manager: the currency rows (`money_list`, or `coin_list` in some replies) to the player's
// currencies, the item rows to the whole bag and, where the reply may grant heroes, the `career_list`
// rows as new heroes (main-task progress included).
//
//     auto reward = RewardReply::read(data, rewardReply::kCoinList, rewardReply::Heroes::none);
//     if (!reward) return std::nullopt;  // a reply of the wrong shape grants nothing
//     ...
//     rewardReply::apply(*reward);
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/serverRows.h"
#include "game/data/cellEncodings.h"

namespace rewardReply {
inline constexpr const char* kMoneyList = "money_list";
inline constexpr const char* kCoinList = "coin_list";
// Whether the reply may grant heroes: then its reward clears the player's new-hero flag before the
// heroes of its `career_list` (absent: none) set it again.
enum class Heroes { none, granted };
}  // namespace rewardReply

struct RewardReply {
    std::vector<std::vector<std::int64_t>> money;  // [currency kind, amount]
    std::vector<serverRows::ItemServerRow> items;
    std::vector<serverRows::FellowServerRow> heroes;
    rewardReply::Heroes grants = rewardReply::Heroes::none;

    // The lists of obj: an absent or null list reads as empty, a row that does not fit is skipped and
    // logged; none when a list is present but no list.
    static std::optional<RewardReply> read(const nlohmann::json& obj, const char* moneyKey = rewardReply::kMoneyList,
                                           rewardReply::Heroes grants = rewardReply::Heroes::granted);

    // What the reward dialog shows: currencies and items as items (kind 0), then the heroes (kind 1).
    std::vector<RewardEntry> entries() const;
};

namespace rewardReply {

// Adds the currencies, the items (bag g_Bag_All) and, when the reply grants heroes, clears the
// new-hero flag and adds the heroes.
void apply(const RewardReply& reward);

}  // namespace rewardReply
