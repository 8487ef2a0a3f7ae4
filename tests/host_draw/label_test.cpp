/*
 * Checks how three kinds of text label turn a string into lines, a content size and glyph
 * rectangles, without a window or a real font. TTF labels are measured with default width factors
 * or an installed measurer, bitmap-font labels with advances and kerning from a .fnt file, and
 * atlas labels with fixed cells. Where files are needed, a test writes them to the fixture's
 * temporary directory first, then creates the label by relative name and changes it through
 * setters. The decoder and font-parser tests need no fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "host/Label.h"
#include "host/LabelAtlas.h"
#include "host/LabelBMFont.h"
#include "host/TextMeasurer.h"
#include "host/Utf8.h"

using namespace host;
using drawtest::DrawTest;
using drawtest::pngHeader;

namespace {

// Expected sizes below use these factors, but the box widths are plain numbers that count on a
// narrow factor of 0.5: at size 10 "aa bb" is 5 x 5 = 25 and just fits a box of 25. With a larger
// factor it would wrap earlier.
constexpr float kN = kDefaultNarrowFactor;
constexpr float kL = kDefaultLineFactor;

// An empty box leaves the label unbounded, a zero height lets the line count decide, and a nonzero
// width is reported as the content width even when the lines are narrower.
struct SizeCase {
    const char* what;
    std::string text;
    float fontSize;
    Size box;
    std::vector<std::string> lines;
    Size content;
};

using LabelTest = DrawTest;

// Widths: ASCII kN x size, CJK one size; a box width wraps, a box height fixes the height.
TEST_F(LabelTest, MeasuredSizeAndLinesHeadless) {
    // Explicit newlines yield empty lines that still count in the height, so "ab\n" is two lines
    // high, while empty text has no lines. The space at a wrap is dropped, but a paragraph's
    // leading spaces stay. A line takes at least one glyph, so a box of 4 still gets one 10-wide
    // character per line.
    std::vector<SizeCase> cases = {
        {"ascii", "abcd", 20, {}, {"abcd"}, {4 * kN * 20, kL * 20}},
        {"cjk", "正在加载", 20, {}, {"正在加载"}, {80, kL * 20}},
        {"mixed", "Lv.10 等级", 10, {}, {"Lv.10 等级"}, {(6 * kN + 2) * 10, kL * 10}},
        {"newlines", "ab\n\n中", 10, {}, {"ab", "", "中"}, {10, 3 * kL * 10}},
        {"trailing newline", "ab\n", 10, {}, {"ab", ""}, {2 * kN * 10, 2 * kL * 10}},
        {"empty", "", 10, {}, {}, {0, 0}},
        {"empty in a box", "", 10, {50, 30}, {}, {50, 30}},
        // "aa bb cc" at 10: each word 10 wide, a space 5; box 25 fits "aa bb".
        {"words wrap at spaces", "aa bb cc", 10, {25, 0}, {"aa bb", "cc"}, {25, 2 * kL * 10}},
        {"cjk wraps anywhere", "一二三四五", 10, {30, 0}, {"一二三", "四五"}, {30, 2 * kL * 10}},
        {"cjk after a word", "ab一二", 10, {20, 0}, {"ab一", "二"}, {20, 2 * kL * 10}},
        {"long word breaks", "abcdefgh", 10, {20, 0}, {"abcd", "efgh"}, {20, 2 * kL * 10}},
        {"narrower than a glyph", "一二", 10, {4, 0}, {"一", "二"}, {4, 2 * kL * 10}},
        {"box height kept", "aa bb cc", 10, {25, 100}, {"aa bb", "cc"}, {25, 100}},
        {"paragraph indent kept", "  aa", 10, {40, 0}, {"  aa"}, {40, kL * 10}},
    };
    for (auto& c : cases) {
        auto l = Label::createWithTTF(c.text, "fonts/msyh.ttf", c.fontSize, c.box);
        EXPECT_EQ(l->getLines(), c.lines) << c.what;
        EXPECT_NEAR(l->getContentSize().width, c.content.width, 1e-3) << c.what;
        EXPECT_NEAR(l->getContentSize().height, c.content.height, 1e-3) << c.what;
        EXPECT_STREQ(l->kind(), "Label");
    }
}

TEST_F(LabelTest, SettersRelayoutAndKeepTheRendererState) {
    auto l = Label::createWithTTF("一二三", "fonts/msyh.ttf", 10, {}, TextHAlignment::Center, TextVAlignment::Bottom);
    EXPECT_NEAR(l->getContentSize().width, 30, 1e-3);
    l->setFontSize(20);
    EXPECT_NEAR(l->getContentSize().width, 60, 1e-3);
    // At size 20 each character is 20 wide, so a box of 40 takes two and the third goes to a
    // second line.
    l->setDimensions({40, 0});
    EXPECT_EQ(l->getLines().size(), 2u);
    l->setString("一");
    EXPECT_EQ(l->getLines(), std::vector<std::string>{"一"});
    EXPECT_NEAR(l->getContentSize().width, 40, 1e-3) << "a box keeps its width";
    EXPECT_NEAR(l->getTextSize().width, 20, 1e-3);
    EXPECT_EQ(l->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(l->getVerticalAlignment(), TextVAlignment::Bottom);
    l->setTextColor({10, 20, 30, 40});
    EXPECT_EQ(l->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(l->getOpacity(), 40);
    EXPECT_FALSE(l->isOutlined());
    l->enableOutline({0, 0, 0, 255}, 2);
    EXPECT_TRUE(l->isOutlined());
    EXPECT_EQ(l->getOutlineSize(), 2);
    l->disableOutline();
    EXPECT_FALSE(l->isOutlined());
}

// A backend's real font metrics replace the default ones, wrapping included.
TEST_F(LabelTest, AnInstalledMeasurerDecidesWidthsAndWrapping) {
    struct Fixed : TextMeasurer {
        float measureWidth(std::string_view s, const std::string&, float size) const override {
            return static_cast<float>(utf8::decode(s).size()) * size;  // every code point square
        }
        float lineHeight(const std::string&, float size) const override { return size * 2; }
    };
    setTextMeasurer(std::make_shared<Fixed>());
    // Under this measurer "ab cd" is 5 x 10 = 50 wide and must wrap in a box of 30; the two lines
    // are then 2 x 20 = 40 high.
    auto l = Label::createWithTTF("ab cd", "x.ttf", 10, {30, 0});
    EXPECT_EQ(l->getLines(), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_NEAR(l->getContentSize().height, 40, 1e-3);
    // A null measurer brings the default factors back. updateContent lays the existing label out
    // again, and 5 x 5 = 25 now fits the box of 30 on one line.
    setTextMeasurer(nullptr);
    l->updateContent();
    EXPECT_EQ(l->getLines(), std::vector<std::string>{"ab cd"});
}

TEST(TextDecode, MalformedUtf8NeverOverrunsAndCountsAsOneGlyph) {
    // E4 announces three bytes but only two are there. Each stray byte gives its own U+FFFD, so
    // the result is 'a' and two replacement characters.
    std::u32string cps = utf8::decode(std::string("a\xE4\xB8", 3));  // a cut-off CJK sequence
    EXPECT_EQ(cps, (std::u32string{U'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(utf8::decode("中é"), (std::u32string{U'中', U'é'}));
    // Width goes by code point, not byte count: é takes two bytes in UTF-8 and is still narrow,
    // while the full-width exclamation mark is wide.
    EXPECT_TRUE(text::isWideCodePoint(U'中'));
    EXPECT_TRUE(text::isWideCodePoint(U'！'));
    EXPECT_FALSE(text::isWideCodePoint(U'é'));
}

// A two-glyph font: "1" and "2", 10 and 12 wide, advances 11 and 13, line height 20, kerning 1-2 of -1.
constexpr const char* kFnt =
    "info face=\"num\" size=18 bold=0\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"num.png\"\n"
    "chars count=2\n"
    "char id=49 x=0 y=0 width=10 height=14 xoffset=1 yoffset=2 xadvance=11 page=0 chnl=0\n"
    "char id=50 x=10 y=0 width=12 height=16 xoffset=0 yoffset=0 xadvance=13 page=0 chnl=0\n"
    "kerning first=49 second=50 amount=-1\n";

TEST_F(LabelTest, BitmapFontLabelMeasuresWithAdvancesAndPlacesGlyphs) {
    write("fonts/num.fnt", kFnt);
    write("fonts/num.png", pngHeader(64, 32));
    auto l = LabelBMFont::create("12\n2", "fonts/num.fnt");
    ASSERT_FALSE(l->isFontMissing());
    ASSERT_TRUE(l->getTexture()) << "the page is found beside the font";
    EXPECT_EQ(l->getTexture()->getContentSize(), Size(64, 32));
    EXPECT_NEAR(l->getContentSize().width, 11 - 1 + 13, 1e-3);
    EXPECT_NEAR(l->getContentSize().height, 40, 1e-3);

    auto& g = l->getGlyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].codePoint, U'1');
    EXPECT_EQ(g[0].textureRect, Rect(0, 0, 10, 14));
    // Font offsets run down from the top of the line, so y is 40 - 2 - 14 = 24, and x is the
    // xoffset of 1.
    EXPECT_EQ(g[0].position, Vec2(1, 40 - 2 - 14));  // lower-left, y up from the label's bottom
    EXPECT_EQ(g[1].position, Vec2(10, 40 - 16));     // advance 11, kerning -1
    EXPECT_EQ(g[2].position, Vec2(0, 20 - 16));      // second line

    // Right alignment moves the short second line by the spare width, 23 - 13 = 10.
    l->setAlignment(TextHAlignment::Right);
    EXPECT_NEAR(l->getGlyphs()[2].position.x, 23 - 13, 1e-3);
    l->setString("");
    EXPECT_TRUE(l->getGlyphs().empty());
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, MissingOrDamagedBitmapFontFallsBackToTheDefaultMetric) {
    write("fonts/broken.fnt", "info face=x\nchar id=49 x=0 y=0 width=1 height=1\n");  // no common line
    for (const char* fnt : {"fonts/none.fnt", "fonts/broken.fnt"}) {
        testing::internal::CaptureStderr();
        auto l = LabelBMFont::create("ab", fnt);
        auto again = LabelBMFont::create("ab", fnt);
        std::string err = testing::internal::GetCapturedStderr();
        // Equal first and last positions mean one mention at most; the next check rules out none,
        // since both searches would then return npos.
        EXPECT_EQ(err.find(fnt), err.rfind(fnt)) << "logged once: " << err;
        EXPECT_NE(err.find(fnt), std::string::npos);
        EXPECT_TRUE(l->isFontMissing()) << fnt;
        EXPECT_TRUE(l->getGlyphs().empty());
        EXPECT_NEAR(l->getContentSize().width, 2 * kN * kFallbackBMFontSize, 1e-3) << fnt;
        EXPECT_EQ(l->getString(), "ab");
    }
}

TEST_F(LabelTest, DigitAtlasSizesByItemsAndCutsCellsFromTheMap) {
    write("fonts/digits.png", pngHeader(50, 40));  // 5 columns x 2 rows of 10 x 20
    auto l = LabelAtlas::create("0159", "fonts/digits.png", 10, 20, '0');
    EXPECT_EQ(l->getContentSize(), Size(40, 20));
    auto g = l->getGlyphs();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].textureRect, Rect(0, 0, 10, 20));
    EXPECT_EQ(g[1].textureRect, Rect(10, 0, 10, 20));
    EXPECT_EQ(g[2].textureRect, Rect(0, 20, 10, 20));  // '5' starts the second row
    // The cell index is the character code minus that of the start character: '9' gives 9, which
    // with 5 columns is column 4, row 1, hence (40, 20).
    EXPECT_EQ(g[3].textureRect, Rect(40, 20, 10, 20));
    EXPECT_EQ(g[3].position, Vec2(30, 0));

    l->setString("1/:");  // '/' is before the start char, ':' past the map's ten cells
    EXPECT_EQ(l->getContentSize(), Size(30, 20)) << "unknown characters still take their cell";
    // Only '1' is drawn: '/' maps to -1 and ':' to 10, outside cells 0 to 9.
    ASSERT_EQ(l->getGlyphs().size(), 1u);

    testing::internal::CaptureStderr();
    auto missing = LabelAtlas::create("12", "fonts/none.png", 10, 20, '0');
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(20, 20));
    EXPECT_TRUE(missing->getGlyphs().empty());
}

}  // namespace

namespace {
// A character id, page or kerning pair beyond any character is refused rather than converted (a float
// beyond char32_t or int is undefined in the conversion, which the sanitizer build reports).
TEST(BMFontParse, NumbersBeyondAnyCharacterAreRefused) {
    const std::string common = "common lineHeight=36 base=29\n";
    const std::string glyph = "char id=65 x=0 y=0 width=20 height=24 xadvance=21 page=0\n";
    EXPECT_TRUE(host::BMFontConfig::parse(common + glyph, ""));
    EXPECT_FALSE(host::BMFontConfig::parse(common + "char id=6273270000000000000 x=0 y=0 width=1 height=1\n", ""));
    EXPECT_FALSE(host::BMFontConfig::parse(common + "char id=65 x=0 y=0 width=1 height=1 page=99999999999\n", ""));
    // An oversized kerning pair costs just its own line, unlike an oversized id or page, which
    // fails the whole font. The next pair, 65 with 65 or A with A, still gives -3.
    auto font = host::BMFontConfig::parse(common + glyph +
                                              "kerning first=6273270000000000000 second=65 amount=-2\n"
                                              "kerning first=65 second=65 amount=-3\n",
                                          "");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->kerning(U'A', U'A'), -3);
}
}  // namespace
