/*
 * Checks a gift code and gives the toast for each verdict.
 */
#include "game/ui/CharacterInfo/SysSettingView.h"

namespace cdKeyView {

Check check(const std::string& code) {
    // Characters are judged before length, so "ab-" is BadChar although it is also too short; an
    // empty code passes the loop and ends as BadLength.
    for (unsigned char c : code) {
        bool digit = c >= '0' && c <= '9', upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
        if (!digit && !upper && !lower) return Check::BadChar;
    }
    return code.size() == kCodeLength ? Check::Send : Check::BadLength;
}

const char* toastOf(Check c) {
    switch (c) {
        case Check::BadChar: return kBadCharText;
        case Check::BadLength: return kBadLengthText;
        case Check::Send: return "";
    }
    return "";
}

}  // namespace cdKeyView
