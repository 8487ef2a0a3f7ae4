// What the mail box and the mail reader show, apart from their widgets: a row's look by the mail's
// status, the date of a mail in the player's local time, the list's inner height, and the reader's
// button (claim for a mail with attachments, close otherwise).
#pragma once

#include <cstdint>
#include <string>

#include "host/Geometry.h"

namespace mailView {

inline constexpr float kRowHeight = 135;
inline constexpr const char* kClaimedToast = "领取成功";
inline constexpr host::Color3B kTextColour{10, 37, 44};

struct RowLook {
    const char* background;
    const char* titlePlate;
    host::Color3B dateColour;
};
// Unread (status 1) or any other status (read).
RowLook rowLook(int status);

// "3月7日": month and day of the Unix time in the device's time zone, without leading zeros.
std::string dateText(std::int64_t sendTime);

struct Inner {
    float height;
    bool bounces;
};
// Rows 135 high: the view's own height while they fit in it (no bounce), else their total.
Inner inner(int mails, float viewHeight);

}  // namespace mailView
