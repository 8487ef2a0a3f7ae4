// What the arena screen shows and decides, apart from its widgets: the challenge rule, the paid
// challenge and the cooldown clear with their checks, the texts of the free challenges and the
// countdown, and the tutorial's steps.
#pragma once

#include <string>

namespace arenaView {

// What a tap on a challenge button leads to.
enum class Challenge {
    NoTeam,      // the arena team is empty: the manager has shown its toast
    Waiting,     // the opponents are being asked for again: the challenge waits for them
    NoOpponent,  // no opponent at that place: nothing to fight or to report
    Cooldown,    // the countdown runs: the toast
    AskPaid,     // the free challenges are used and a paid one is left: the price dialog
    NoPaidLeft,  // no paid challenge left: the consume guide (kind 101)
    Fight,       // a free challenge: the battle starts
};
// The challenge rule for opponent index (1 to 3) with the screen's countdown; chooses the opponent and
// sets the fight cost to 0 when there is one to choose.
Challenge challenge(int index, int countdownSeconds);

// The paid challenge's confirmation: true (fight cost 50, the battle starts) when the diamonds reach the
// price; false opens the consume guide for diamonds.
bool confirmPaid();
// Whether the diamonds reach the price of clearing the cooldown.
bool canClearCooldown();

// The countdown the screen starts from: the cooldown left in whole seconds, none once the free
// challenges are used.
int countdownSeconds();
// "3/5": the free challenges left today, never below 0.
std::string freeChallengesText();
// "00:09:59": hours, minutes and seconds.
std::string countdownText(int seconds);

inline constexpr const char* kNoTeamToast = "请先设置竞技场队伍";
inline constexpr const char* kCooldownToast = "不要这么着急，歇一歇再来！";
inline constexpr const char* kTeamSavedToast = "阵容调整完毕！";
// The titles and texts of the two price dialogs.
std::string priceTitle(int diamonds);
inline constexpr const char* kPaidText = "购买一次挑战机会";
inline constexpr const char* kClearText = "重置挑战等待CD";

}  // namespace arenaView
