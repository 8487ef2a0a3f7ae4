// A label drawn from a bitmap font (.fnt, the common text form: "info", "common", "page", "char" and
// "kerning" lines). Its content size comes from the glyph advances and the font's line height; a missing
// or damaged font file is logged once and the label falls back to the default text metric at
// kFallbackBMFontSize, with no glyphs.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/LabelProtocol.h"
#include "host/Node.h"
#include "host/TextMeasurer.h"
#include "host/Texture2D.h"

namespace host {

inline constexpr float kFallbackBMFontSize = 24;

struct BMFontGlyph {
    char32_t id = 0;
    Rect rect;  // in the page texture, pixels, origin top-left
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BMFontConfig {
public:
    // Parsed once per file and shared; null when the file is missing or damaged (logged once).
    static std::shared_ptr<const BMFontConfig> load(const std::string& fntFile);
    // Parses .fnt text; page files are resolved beside dir. Null when no "common" line or no glyph.
    static std::shared_ptr<BMFontConfig> parse(const std::string& text, const std::string& dir);
    static void clearCache();

    const BMFontGlyph* glyph(char32_t c) const;
    float kerning(char32_t first, char32_t second) const;

    float fontSize = 0;
    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pages;  // full paths (or names when not found)
    std::unordered_map<char32_t, BMFontGlyph> glyphs;
    std::unordered_map<std::uint64_t, float> kernings;
};

class LabelBMFont : public Node, public LabelProtocol {
public:
    LabelBMFont() = default;
    static std::shared_ptr<LabelBMFont> create();
    // width > 0 wraps the lines within it; alignment places each line within the widest.
    static std::shared_ptr<LabelBMFont> create(const std::string& text, const std::string& fntFile, float width = 0,
                                               TextHAlignment alignment = TextHAlignment::Left);
    const char* kind() const override { return "LabelBMFont"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextHAlignment a);
    TextHAlignment getAlignment() const { return align_; }

    // Null when the font file is missing (isFontMissing()).
    const std::shared_ptr<const BMFontConfig>& getConfig() const { return config_; }
    bool isFontMissing() const { return !config_; }
    // Texture of the font's first page; null when missing.
    const TexturePtr& getTexture() const { return texture_; }
    const std::vector<std::string>& getLines() const { return lines_; }
    // Placed glyphs of the laid-out text (empty when the font is missing).
    const std::vector<GlyphQuad>& getGlyphs() const { return glyphs_; }

private:
    void updateContent();

    std::string text_;
    std::string fntFile_;
    float width_ = 0;
    TextHAlignment align_ = TextHAlignment::Left;
    std::shared_ptr<const BMFontConfig> config_;
    TexturePtr texture_;
    std::vector<std::string> lines_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace host
