// Typed text: trimmed of blanks, checked as UTF-8, counted and cut in characters.
#include <gtest/gtest.h>

#include "game/common/textInput.h"

namespace {

// Each row gives the typed bytes, the limit in characters, the text expected back and the verdict.
// The text is compared in refused rows too, so a refusal still returns the trimmed input.
TEST(TextInput, TypedTextIsTrimmedCountedInCharactersAndRefusedWhenEmptyLongOrBroken) {
    using textInput::Problem;
    const std::string wide = "\xE3\x80\x80";  // the ideographic space
    struct Case {
        const char* name;
        std::string typed;
        std::size_t max;
        std::string text;
        Problem problem;
    };
    // The limit counts characters, not bytes: 你好 is six bytes and fits a limit of 2. The too-long
    // row gets all three characters back instead of two, and the broken sequences come back byte
    // for byte.
    const Case cases[] = {
        {"plain", "hello", 5, "hello", Problem::none},
        {"blanks around", " \t你好\r\n", 2, "你好", Problem::none},
        {"ideographic spaces around", wide + "你好" + wide, 2, "你好", Problem::none},
        {"blanks inside stay", "a  b", 4, "a  b", Problem::none},
        {"empty", "", 5, "", Problem::empty},
        {"only blanks", " \t" + wide + "\n", 5, "", Problem::empty},
        {"three characters of nine bytes over two", "你好吗", 2, "你好吗", Problem::tooLong},
        {"a cut sequence", "ab\xE4\xBD", 5, "ab\xE4\xBD", Problem::notText},
        {"an overlong slash", "\xC0\xAF", 5, "\xC0\xAF", Problem::notText},
        {"a surrogate", "\xED\xA0\x80", 5, "\xED\xA0\x80", Problem::notText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto checked = textInput::check(c.typed, c.max);
        EXPECT_EQ(checked.text, c.text);
        EXPECT_EQ(checked.problem, c.problem);
    }
}

TEST(TextInput, APrefixNeverCutsACharacter) {
    const std::string text = "a你😀b";  // 1, 3, 4 and 1 bytes
    EXPECT_EQ(textInput::length(text), 4u);
    EXPECT_EQ(textInput::prefix(text, 0), "");
    // Two characters are 1 + 3 = 4 bytes and three are 8, while a limit above the length, such as
    // 9, returns the whole text.
    EXPECT_EQ(textInput::prefix(text, 2), "a你");
    EXPECT_EQ(textInput::prefix(text, 3), "a你😀");
    EXPECT_EQ(textInput::prefix(text, 9), text);
}

}  // namespace
