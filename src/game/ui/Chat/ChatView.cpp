/*
 * Turns received text and times into what a line shows, computes line and panel heights, and
 * decides whether a send needs the player's consent. The functions are independent of one another
 * and keep no state.
 */
#include "game/ui/Chat/ChatView.h"

#include <algorithm>
#include <cstdio>

#include "game/common/textInput.h"
#include "game/common/toolTime.h"
#include "game/define/socialLimits.h"
#include "host/Utf8.h"

namespace chatView {

std::string plainText(std::string_view received) {
    static constexpr const char* kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(received.size());
    for (std::size_t i = 0; i < received.size();) {
        std::size_t n = host::utf8::sequenceLength(received, i);
        if (n == 0) {
            // Steps on by a single byte, so a valid character right after a bad byte is still
            // found; two bad bytes in a row give two replacement marks.
            out += kReplacement;
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(received[i]);
        // Only one-byte sequences can be ASCII control characters; longer ones are copied whole.
        if (n == 1 && (c < 0x20 || c == 0x7F))
            out += ' ';
        else
            out.append(received.substr(i, n));
        i += n;
    }
    return out;
}

std::string timeText(std::int64_t sentTime) {
    auto t = tool::getCurDateTimeTable(double(sentTime));
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t[3], t[4]);
    return text;
}

float lineHeight(float templateHeight, float above, float messageHeight, float margin) {
    // With a template of 100, 40 above, a message of 80 and a margin of 12, the line becomes 132;
    // a message of 40 needs 92 and leaves it at 100.
    return std::max(templateHeight, above + messageHeight + margin);
}

// A total of 110 gives 120 and is raised to 435, while 600 gives 610.
float innerHeight(float linesTotal) { return std::max(kPanelMinHeight, linesTotal + kLineGap); }

Send sendStep(const std::string& typed, std::int64_t cost) {
    // Only the empty problem counts here: a paid line with any other problem still leads to the
    // question.
    if (cost <= 0 || textInput::check(typed, g_Chat_MaxChars).problem == textInput::Problem::empty) return Send::Send;
    return Send::Confirm;
}

std::string costQuestion(std::int64_t cost) { return "是否花费" + std::to_string(cost) + "个钻石"; }

}  // namespace chatView
