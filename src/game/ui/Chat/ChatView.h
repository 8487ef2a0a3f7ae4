// The chat screen's rules apart from its widgets: what a received name or line shows (plain text,
// malformed bytes replaced), the time of a line, the height a line takes and the panel's inner height,
// and what a tap on the send button leads to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chatView {

inline constexpr float kPanelWidth = 890, kPanelMinHeight = 435, kLineGap = 10;
inline constexpr const char* kCostText = "发送这条世界消息";

// Text from the server as it is drawn: every byte that is not part of well-formed UTF-8 becomes
// U+FFFD, and control characters (line breaks, tabs, escapes) become spaces, so a line stays one
// paragraph whatever it holds.
std::string plainText(std::string_view received);
// The hours and minutes of a sending time (Unix seconds) in local time, "HH:MM".
std::string timeText(std::int64_t sentTime);
// The height of a line: the template's, or more when the message needs more room below the line's
// top part (`above`) and a margin under it.
float lineHeight(float templateHeight, float above, float messageHeight, float margin);
// The panel's inner height with the lines' total (each line's height plus the gap): one more gap, at
// least the panel's own height.
float innerHeight(float linesTotal);

enum class Send { Send, Confirm };
// A typed line goes at once, or, when it is not empty and costs diamonds, after the player has agreed
// to the cost.
Send sendStep(const std::string& typed, std::int64_t cost);
// The question before a paid line.
std::string costQuestion(std::int64_t cost);

}  // namespace chatView
