/*
 * Pure functions that turn the last rename time, the clock and the diamonds into a price, a
 * verdict and its toast.
 */
#include "game/ui/CharacterInfo/ResetNameView.h"

#include "game/base/player.h"

namespace resetNameView {

std::int64_t priceFor(std::int64_t lastRenameTime) { return lastRenameTime == 0 ? 0 : kRenamePrice; }

std::string placeholderFor(std::int64_t price) {
    return price == 0 ? "第一次免费" : "需要" + std::to_string(price) + "钻石";
}

Check check(const std::string& text, double now, std::int64_t lastRenameTime, std::int64_t diamonds,
            std::int64_t price) {
    if (text.empty()) return Check::Empty;
    // The comparison is strict, so a wait of exactly the required length passes.
    if (now > 0 && now - double(lastRenameTime) < double(g_Rename_Wait_Seconds)) return Check::TooSoon;
    // Holding exactly the price is enough: 998 diamonds pay for 998, and a free rename passes with
    // 0.
    if (diamonds < price) return Check::NoDiamonds;
    return Check::Send;
}

const char* toastOf(Check c) {
    switch (c) {
        case Check::Empty: return kEmptyText;
        case Check::TooSoon: return kTooSoonText;
        case Check::NoDiamonds: return kNoDiamondsText;
        case Check::Send: return "";
    }
    return "";
}

}  // namespace resetNameView
