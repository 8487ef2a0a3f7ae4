// The rename pop-up's rules apart from its widgets: the price of an opening, the input's placeholder
// and the checks of a confirm, in their order.
#pragma once

#include <cstdint>
#include <string>

namespace resetNameView {

inline constexpr std::int64_t kRenamePrice = 998;
inline constexpr const char* kEmptyText = "不可以没有名字哒！";
inline constexpr const char* kTooSoonText = "离上次改名七天之后才可以再改哟！";
inline constexpr const char* kNoDiamondsText = "钻石不够";
inline constexpr const char* kClockUnknownText = "正在同步服务器时间，请稍后再试";

// Free until the first rename, then the fixed price.
std::int64_t priceFor(std::int64_t lastRenameTime);
// The input's placeholder for the price.
std::string placeholderFor(std::int64_t price);

enum class Check { Empty, TooSoon, NoDiamonds, Send };
// The checks of a confirm, each stopping at its toast: an empty text, the seven days since the last
// rename on the server clock (judged only once that clock is set: now 0 means unknown), the diamonds.
Check check(const std::string& text, double now, std::int64_t lastRenameTime, std::int64_t diamonds,
            std::int64_t price);
// The toast of a failed check; empty for Send.
const char* toastOf(Check c);

}  // namespace resetNameView
