// The settings and gift-code pop-ups' rules apart from their widgets: the sound switch's state and
// picture, and the checks of a gift code.
#pragma once

#include <string>

namespace sysSettingView {

inline constexpr int kSoundTag = 100;
inline constexpr int kGiftCodeTag = 101;
inline constexpr int kSoundImageTag = 917;
inline constexpr int kPanelTag = 300;

inline const char* soundImage(bool musicOn) { return musicOn ? "ui_jssx_anwz_syk.png" : "ui_jssx_anwz_syg.png"; }
// The switch sets music and effects together to the opposite of the music's state, so flags that an
// edited cookie file set apart come back together.
inline bool nextSoundState(bool musicOn) { return !musicOn; }

}  // namespace sysSettingView

namespace cdKeyView {

inline constexpr int kSubmitTag = 100;
inline constexpr int kCloseTag = 101;
inline constexpr int kInputHolderTag = 201;
inline constexpr int kPanelTag = 300;
inline constexpr std::size_t kCodeLength = 10;
inline constexpr const char* kBadCharText = "兑换码不能含有特殊字符";
inline constexpr const char* kBadLengthText = "兑换码是10位字符串，数字与字母的组合";

enum class Check { BadChar, BadLength, Send };
// Every byte an ASCII digit or letter, then exactly ten of them.
Check check(const std::string& code);
const char* toastOf(Check c);

}  // namespace cdKeyView
