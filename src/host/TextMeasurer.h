// Text measurement for labels. Headless, a fixed metric keeps layouts and tests stable: wide code
// points (CJK, kana, Hangul, full-width forms, emoji) are one font size wide, every other code point
// kDefaultNarrowFactor of it, and a line is kDefaultLineFactor of the font size high. A backend with
// real fonts installs its own measurer; labels wrap their lines with whichever is installed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of one line of UTF-8 text (no '\n') in the font at the size.
    virtual float measureWidth(std::string_view utf8, const std::string& font, float fontSize) const = 0;
    virtual float lineHeight(const std::string& font, float fontSize) const = 0;
};

inline constexpr float kDefaultNarrowFactor = 0.5f;
inline constexpr float kDefaultLineFactor = 1.25f;

class DefaultTextMeasurer : public TextMeasurer {
public:
    float measureWidth(std::string_view utf8, const std::string& font, float fontSize) const override;
    float lineHeight(const std::string& font, float fontSize) const override;
};

// Installs the measurer labels use; null restores the default metric.
void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
const TextMeasurer& getTextMeasurer();

namespace text {

bool isWideCodePoint(char32_t c);

// Splits text into lines at '\n', then wraps each line to maxWidth (no wrapping when maxWidth <= 0).
// Lines break after spaces or between wide code points; a word longer than the width breaks between
// code points. Spaces at a wrap point are dropped. widthOf measures one run of a line.
std::vector<std::string> layoutLines(std::string_view text, float maxWidth,
                                     const std::function<float(std::string_view)>& widthOf);

}  // namespace text
}  // namespace host
