/*
 * Picks a usable font file, opens it at the requested sizes and turns strings into sizes or SDL
 * textures. init() has to succeed first, since font() returns null until SDL_ttf is ready, and
 * measuring and rendering both go through font(). Three caches sit on that path: open fonts by
 * path and size, measured sizes and textures by a string built from text and style. Texture ages
 * count in frames, so they advance only when endFrame() runs, while open fonts age by lookups.
 */
#include "host/render/sdl/SdlText.h"

#include "host/render/sdl/SdlTextures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/HostLog.h"

namespace host::sdl {

namespace fs = std::filesystem;

namespace {

// Texture cache bounds: entries unused for this many frames go once the cache holds more than kKeep.
constexpr std::uint64_t kIdleFrames = 120;
// A threshold for starting to clean up, not a cap: with 300 textures all drawn recently, all 300
// stay.
constexpr std::size_t kKeep = 256;
constexpr std::size_t kMaxMeasures = 4096;

bool isFontFile(const fs::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 become where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

// Names that suggest a font with Chinese glyphs, best first.
int cjkRank(const std::string& file) {
    std::string n = file;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    static const char* hints[] = {
        "wqy-microhei", "wqy-zenhei", "notosanscjk", "notoserifcjk", "sourcehan", "droidsansfallback", "uming", "ukai",
        "wqy",          "cjk",        "han",         "hei",          "song"};
    // The rank is the index of the first hint found, so full names stand before the fragments they
    // contain: "NotoSansCJK-Regular.ttc" gives 2 through "notosanscjk", not 9 through "cjk".
    for (std::size_t i = 0; i < std::size(hints); ++i)
        if (n.find(hints[i]) != std::string::npos) return static_cast<int>(i);
    return 1000;
}

bool opens(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // The error code overload reports an unreadable path as false instead of throwing.
    if (!fs::is_regular_file(path, ec)) return false;
    TTF_Font* f = TTF_OpenFont(path.c_str(), 12);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

}  // namespace

std::vector<std::string> fontSearchDirs() {
    // The order counts: among files of equal rank, those of an earlier directory are tried first,
    // so the user's own fonts come before the system's.
    std::vector<std::string> dirs;
    if (const char* home = std::getenv("HOME")) {
        dirs.push_back(std::string(home) + "/.local/share/fonts");
        dirs.push_back(std::string(home) + "/.fonts");
    }
    dirs.push_back("/usr/local/share/fonts");
    dirs.push_back("/usr/share/fonts");
    return dirs;
}

bool fontCoversCjk(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    TTF_Font* f = TTF_OpenFont(path.c_str(), 12);
    if (!f) return false;
    bool ok = TTF_GlyphIsProvided32(f, kCjkProbe) != 0;
    TTF_CloseFont(f);
    return ok;
}

std::string findFontPath(const std::string& setting) {
    if (!setting.empty()) {
        if (opens(setting)) return setting;
        warn("font setting cannot be opened, searching: " + setting);
    }
    if (fontCoversCjk(kDefaultCjkFont)) return kDefaultCjkFont;

    std::vector<std::string> files;
    for (const auto& dir : fontSearchDirs()) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        // Errors land in ec rather than being thrown; one met while advancing ends the walk of
        // this directory, and the files gathered so far are kept.
        for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && isFontFile(it->path())) files.push_back(it->path().string());
        }
    }
    // Only the file name is ranked, not its directory. Names merely set the order of trial; the
    // glyph probe below decides, so a file with no hint in its name can still be chosen.
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return cjkRank(fs::path(a).filename().string()) < cjkRank(fs::path(b).filename().string());
    });
    for (const auto& f : files)
        if (fontCoversCjk(f)) return f;
    for (const auto& f : files)
        if (opens(f)) {
            warn("no font with Chinese glyphs found; using " + f);
            return f;
        }
    return {};
}

TextRenderer::~TextRenderer() {
    clearTextures();
    // Fonts must be closed before TTF_Quit, which shuts down the library they belong to.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

bool TextRenderer::init(const std::string& fontSetting) {
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            warn(std::string("text disabled, SDL_ttf failed: ") + TTF_GetError());
            return false;
        }
        ttfReady_ = true;
    }
    defaultPath_ = findFontPath(fontSetting);
    if (defaultPath_.empty()) {
        warn("text disabled: no font file found");
        return false;
    }
    return true;
}

TTF_Font* TextRenderer::font(int pixelSize, const std::string& fontFile) {
    if (!ttfReady_) return nullptr;
    // Clamping before the key is built lets out-of-range sizes share an entry: 2 and 4 both use
    // the font opened at 4.
    pixelSize = std::clamp(pixelSize, 4, 512);
    std::string path = defaultPath_;
    if (!fontFile.empty() && std::find(badFonts_.begin(), badFonts_.end(), fontFile) == badFonts_.end())
        path = fontFile;
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    ++fontTick_;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = fontTick_;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        // Ends the fallback: the retry below asks for the default path, and when that fails too
        // there is nothing left to try.
        if (path == defaultPath_) return nullptr;
        warnOnce("font cannot be opened, using the default font: " + path);
        // Later calls naming this file go straight to the default font without touching the disk
        // again.
        badFonts_.push_back(fontFile);
        return font(pixelSize);
    }
    // Every open font holds a file open: sizes come and go with the window's scale, so the one used
    // least recently is closed once too many are open.
    if (fonts_.size() >= kMaxOpenFonts) {
        // The new font is not in the map yet, so it cannot be the one closed here.
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = {f, fontTick_};
    return f;
}

// Every style field that changes the pixels must be in the key, or two styles would share one
// texture. The text comes last, so whatever it contains cannot run into the fields before it.
std::string TextRenderer::key(const std::string& text, const TextStyle& s) const {
    return s.fontFile + '\x1f' + std::to_string(s.pixelSize) + '\x1f' + std::to_string(s.wrapWidth) + '\x1f' +
           std::to_string(static_cast<int>(s.align)) + '\x1f' + text;
}

SDL_Surface* TextRenderer::renderSurface(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(style.pixelSize, style.fontFile);
    if (!f) return nullptr;
    int align = style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                  : TTF_WRAPPED_ALIGN_LEFT;
    // Alignment is a state of the font object, which styles of the same file and size share, so it
    // is set before every rendering.
    TTF_SetFontWrappedAlign(f, align);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!s) warnOnce(std::string("text cannot be rendered: ") + TTF_GetError());
    return s;
}

Size TextRenderer::measure(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    TTF_Font* f = font(style.pixelSize, style.fontFile);
    if (!f) return {};
    std::string k = key(text, style);
    if (auto it = measures_.find(k); it != measures_.end()) return it->second;
    Size sz;
    if (style.wrapWidth <= 0 && text.find('\n') == std::string::npos) {
        // One line without wrapping: the metrics alone.
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
        // The height is at least the font's line spacing: a glyph height of 22 with a line skip of
        // 24 gives 24.
        sz = {static_cast<float>(w), static_cast<float>(std::max(h, TTF_FontLineSkip(f)))};
    } else if (SDL_Surface* s = renderSurface(text, style)) {
        // Otherwise the wrapped layout, rasterised once.
        sz = {static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
    }
    // The whole table is dropped when full; sizes still in use are simply measured again.
    if (measures_.size() >= kMaxMeasures) measures_.clear();
    measures_[k] = sz;
    return sz;
}

TextTexture TextRenderer::texture(SDL_Renderer* renderer, const std::string& text, const TextStyle& style) {
    if (text.empty() || !renderer) return {};
    // A texture belongs to the renderer that made it, so a change of renderer empties the cache.
    if (renderer != renderer_) {
        clearTextures();
        renderer_ = renderer;
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    std::string k = key(text, style);
    if (auto it = textures_.find(k); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    TextTexture t;
    if (SDL_Surface* s = renderSurface(text, style)) {
        t.texture = SDL_CreateTextureFromSurface(renderer, s);
        t.width = s->w;
        t.height = s->h;
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        if (t.texture && software_) {
            if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = converted;
            }
            // The surface passes to the cache entry; nulling s keeps the SDL_FreeSurface below,
            // which ignores null, from freeing it. If the conversion failed, the texture is still
            // returned, without pixels.
            if (s) t.pixels = s, t.visible = TextureStore::visibleArea(s), s = nullptr;
        }
        SDL_FreeSurface(s);
    }
    // Failures are cached too, so that a text that cannot be drawn is not retried every frame.
    textures_[k] = {t, frame_};
    // The copy shares its pointers with the cache entry, so callers must not free them or keep
    // them past the entry's removal.
    return t;
}

void TextRenderer::endFrame() {
    ++frame_;
    if (textures_.size() <= kKeep) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used at frame 10 survives until frame_ is 130 and goes at 131.
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            release(it->second.tex);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextRenderer::release(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    SDL_FreeSurface(const_cast<SDL_Surface*>(t.pixels));
    // Resetting leaves no dangling pointers, so releasing the same entry again does nothing.
    t = {};
}

void TextRenderer::clearTextures() {
    for (auto& [k, e] : textures_) release(e.tex);
    textures_.clear();
}

}  // namespace host::sdl
