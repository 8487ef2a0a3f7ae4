// Text for the desktop backend: finding a CJK-capable font, opening it at the sizes in use,
// measuring text and turning it into cached textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Geometry.h"

namespace host::sdl {

// The known home of the CJK font the setup installs.
inline constexpr const char* kDefaultCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Fonts (file and size) kept open at once.
inline constexpr std::size_t kMaxOpenFonts = 32;
// A code point every CJK-capable font provides (U+4E2D).
inline constexpr std::uint32_t kCjkProbe = 0x4E2D;

// Directories scanned when neither the setting nor the known font is usable.
std::vector<std::string> fontSearchDirs();
// The font file to use: the setting when it opens, then the known CJK font, then the font files of
// the search directories (CJK-capable ones first, then any that opens). "" when none is found.
// Needs TTF_Init.
std::string findFontPath(const std::string& setting);
// True when the font file opens and provides the CJK probe code point.
bool fontCoversCjk(const std::string& path);

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 20;  // size of the glyphs as rasterised
    int wrapWidth = 0;   // in pixels; 0 breaks only at newlines
    TextAlign align = TextAlign::Left;
    std::string fontFile;  // a font the node names (full path); "" or unusable means the default font
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // Under the software renderer, its texels (ARGB8888) kept beside it for the painter to blend
    // itself, and the part of them that is not clear; owned by the renderer's cache.
    const SDL_Surface* pixels = nullptr;
    SDL_Rect visible{};
};

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Initialises SDL_ttf and picks the default font. False when no font at all can be found (text is
    // then not drawn, placeholders still are).
    bool init(const std::string& fontSetting);
    const std::string& fontPath() const { return defaultPath_; }
    bool hasFont() const { return !defaultPath_.empty(); }

    // An open font at a size; null when none can be opened. At most kMaxOpenFonts stay open, so the
    // pointer is only good until the next call for another font or size.
    TTF_Font* font(int pixelSize, const std::string& fontFile = {});
    std::size_t openFonts() const { return fonts_.size(); }

    // Size of the text as it would be drawn, in the style's pixels.
    Size measure(const std::string& text, const TextStyle& style);

    // A texture of the text in white (tinted when drawn); cached per renderer, text and style.
    // An empty texture when the text is empty or no font is available.
    TextTexture texture(SDL_Renderer* renderer, const std::string& text, const TextStyle& style);
    // Rasterises without caching (tests compare glyphs); the caller frees the surface.
    SDL_Surface* renderSurface(const std::string& text, const TextStyle& style);

    // Frees textures not used for a while; called once per frame.
    void endFrame();
    void clearTextures();
    std::size_t cachedTextures() const { return textures_.size(); }

private:
    struct Entry {
        TextTexture tex;
        std::uint64_t lastUsed = 0;
    };
    std::string key(const std::string& text, const TextStyle& style) const;
    bool ttfReady_ = false;
    std::string defaultPath_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::pair<std::string, int>, OpenFont> fonts_;
    std::uint64_t fontTick_ = 0;
    std::vector<std::string> badFonts_;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, Size> measures_;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;  // renderer_ is the software renderer
    void release(TextTexture& t);
    std::uint64_t frame_ = 0;
};

}  // namespace host::sdl
