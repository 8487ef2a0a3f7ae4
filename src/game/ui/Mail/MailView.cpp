/*
 * Holds the mail screens' calculations as plain functions without state.
 */
#include "game/ui/Mail/MailView.h"

#include <ctime>

#include "game/mgr/mailManager.h"

namespace mailView {

RowLook rowLook(int status) {
    if (status == g_Mail_Unread) return {"ui_yxbt_dt01.png", "ui_yxbtdt.png", {85, 85, 85}};
    return {"ui_yxbt_dt02.png", "ui_yxbtdt2.png", {65, 63, 63}};
}

// tm_mon counts from 0, so March is 2 and needs the added 1. A time that cannot be converted gives
// an empty string.
std::string dateText(std::int64_t sendTime) {
    std::time_t t = static_cast<std::time_t>(sendTime);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "";
    return std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日";
}

Inner inner(int mails, float viewHeight) {
    float total = float(mails) * kRowHeight;
    if (total <= viewHeight) return {viewHeight, false};
    return {total, true};
}

}  // namespace mailView
