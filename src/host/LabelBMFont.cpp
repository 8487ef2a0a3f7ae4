/*
 * Reads bitmap font descriptions in the text .fnt form and lays label text out with them. load()
 * resolves the name, parses the file and shares the result through a cache; setFntFile() takes
 * that configuration and its first page texture, and updateContent() wraps the text and places the
 * glyph quads. Without a configuration the label has no quads and is sized by the TextMeasurer.
 * The setters for text, font, width and alignment end in updateContent(), so lines, size and quads
 * change together.
 */
#include "host/LabelBMFont.h"

#include "host/HostLog.h"
#include "host/Utf8.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "host/FileUtils.h"
#include "host/TextureCache.h"

namespace host {

namespace {

// fonts is keyed by full path, reported by the name asked for. A failed load is not stored in
// fonts, so a later call tries the file again but does not repeat the warning.
struct FontCache {
    std::map<std::string, std::shared_ptr<const BMFontConfig>> fonts;
    std::set<std::string> reported;
};

FontCache& fontCache() {
    static FontCache c;
    return c;
}

// key=value pairs of one .fnt line; values may be quoted.
std::map<std::string, std::string, std::less<>> fields(std::string_view line) {
    // The text id=2 file="a b.png" gives id the value 2 and file the value a b.png. A repeated key
    // keeps its last value, and trailing text without a '=' is dropped.
    std::map<std::string, std::string, std::less<>> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string key(line.substr(i, eq - i));
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t sp = line.find(' ', i);
            if (sp == std::string_view::npos) sp = line.size();
            value = line.substr(i, sp - i);
            i = sp;
        }
        out[key] = value;
    }
    return out;
}

// Reads integers only, and the whole value must be one: "12.5", "12px" and an empty value fail. On
// failure out is left untouched, which lets callers preset a default and ignore the result.
bool number(const std::map<std::string, std::string, std::less<>>& f, std::string_view key, float& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    const std::string& s = it->second;
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = static_cast<float>(v);
    return true;
}

// A number read from the file that names a character: whole Unicode range only (a float outside the
// range of char32_t would make the conversion undefined).
bool isCodePoint(float v) { return v >= 0 && v <= 0x10FFFF; }

// The first character fills the upper 32 bits, so the pair A, V has another key than V, A.
std::uint64_t kernKey(char32_t a, char32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

}  // namespace

// Builds the configuration line by line. Unknown tags and faulty kerning lines are passed over,
// while a common, page or char line without its needed values rejects the whole font.
std::shared_ptr<BMFontConfig> BMFontConfig::parse(const std::string& text, const std::string& dir) {
    auto cfg = std::make_shared<BMFontConfig>();
    bool common = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a CRLF ending, which would stick to the last unquoted value
        // and make a number there fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t sp = line.find(' ');
        std::string_view tag = std::string_view(line).substr(0, sp);
        // npos + 1 wraps to 0, so without this test a line with no space would hand its own tag to
        // fields().
        auto f = fields(sp == std::string::npos ? std::string_view() : std::string_view(line).substr(sp + 1));
        if (tag == "info") {
            number(f, "size", cfg->fontSize);
            cfg->fontSize = std::abs(cfg->fontSize);
        } else if (tag == "common") {
            if (!number(f, "lineHeight", cfg->lineHeight) || cfg->lineHeight <= 0) return nullptr;
            number(f, "base", cfg->base);
            common = true;
        } else if (tag == "page") {
            float id = 0;
            auto file = f.find("file");
            // The range test comes before the cast and the resize, so pages holds 256 entries at
            // most.
            if (!number(f, "id", id) || id < 0 || id > 255 || file == f.end()) return nullptr;
            std::string path = file->second;
            std::error_code ec;
            auto beside = (std::filesystem::path(dir) / path).lexically_normal();
            // A page image found next to the .fnt is preferred; otherwise the name stays as
            // written. With ec, a filesystem error counts as no such file instead of throwing.
            if (!dir.empty() && std::filesystem::is_regular_file(beside, ec)) path = beside.string();
            auto idx = static_cast<std::size_t>(id);
            // Ids may skip: a lone page 2 leaves entries 0 and 1 empty, which setFntFile() checks
            // for.
            if (cfg->pages.size() <= idx) cfg->pages.resize(idx + 1);
            cfg->pages[idx] = path;
        } else if (tag == "char") {
            // The first five are required and start without a value; the short-circuit below
            // returns before an unset one is read.
            float id, x, y, w, h, xo = 0, yo = 0, xa = 0, page = 0;
            if (!number(f, "id", id) || !number(f, "x", x) || !number(f, "y", y) || !number(f, "width", w) ||
                !number(f, "height", h) || !isCodePoint(id) || w < 0 || h < 0)
                return nullptr;
            number(f, "xoffset", xo);
            number(f, "yoffset", yo);
            number(f, "xadvance", xa);
            number(f, "page", page);
            if (page < 0 || page > 255) return nullptr;  // page ids are 0..255
            BMFontGlyph g{static_cast<char32_t>(id), Rect(x, y, w, h), xo, yo, xa, static_cast<int>(page)};
            cfg->glyphs[g.id] = g;
        } else if (tag == "kerning") {
            float a, b, amount;
            if (number(f, "first", a) && number(f, "second", b) && number(f, "amount", amount) && isCodePoint(a) &&
                isCodePoint(b))
                cfg->kernings[kernKey(static_cast<char32_t>(a), static_cast<char32_t>(b))] = amount;
        }
    }
    if (!common || cfg->glyphs.empty()) return nullptr;
    if (cfg->fontSize <= 0) cfg->fontSize = cfg->lineHeight;
    return cfg;
}

std::shared_ptr<const BMFontConfig> BMFontConfig::load(const std::string& fntFile) {
    auto& fu = FileUtils::getInstance();
    auto& cache = fontCache();
    std::string full = fu.fullPathForFilename(fntFile);
    if (!full.empty())
        if (auto it = cache.fonts.find(full); it != cache.fonts.end()) return it->second;
    std::shared_ptr<BMFontConfig> cfg;
    if (!full.empty())
        if (auto text = fu.getStringFromFile(full))
            cfg = parse(*text, std::filesystem::path(full).parent_path().string());
    if (!cfg) {
        if (cache.reported.insert(fntFile).second)
            warn(std::string("bitmap font ") + (full.empty() ? "not found" : "damaged") + ": " + fntFile);
        return nullptr;
    }
    cache.fonts[full] = cfg;
    return cfg;
}

void BMFontConfig::clearCache() {
    // A label that holds a configuration keeps it alive through its shared_ptr; the next load()
    // parses the file again, and with reported cleared a missing font is warned about once more.
    fontCache().fonts.clear();
    fontCache().reported.clear();
}

const BMFontGlyph* BMFontConfig::glyph(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

float BMFontConfig::kerning(char32_t first, char32_t second) const {
    auto it = kernings.find(kernKey(first, second));
    return it == kernings.end() ? 0 : it->second;
}

std::shared_ptr<LabelBMFont> LabelBMFont::create() { return std::make_shared<LabelBMFont>(); }

std::shared_ptr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                                 TextHAlignment alignment) {
    auto l = std::make_shared<LabelBMFont>();
    // Set before setFntFile(), which already lays the text out with them.
    l->text_ = text;
    l->width_ = width;
    l->align_ = alignment;
    l->setFntFile(fntFile);
    return l;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    config_ = BMFontConfig::load(fntFile);
    texture_ = (config_ && !config_->pages.empty() && !config_->pages[0].empty())
                   ? TextureCache::getInstance().addImage(config_->pages[0])
                   : nullptr;
    updateContent();
}

void LabelBMFont::setWidth(float width) {
    width_ = width;
    updateContent();
}

void LabelBMFont::setAlignment(TextHAlignment a) {
    align_ = a;
    updateContent();
}

void LabelBMFont::updateContent() {
    // Cleared before the branch, so a label whose new font fails to load keeps no quads of the old
    // one.
    glyphs_.clear();
    if (!config_) {
        const TextMeasurer& m = getTextMeasurer();
        auto widthOf = [&](std::string_view s) { return m.measureWidth(s, "", kFallbackBMFontSize); };
        lines_ = text::layoutLines(text_, width_, widthOf);
        float w = 0;
        for (auto& line : lines_) w = std::max(w, widthOf(line));
        float h = m.lineHeight("", kFallbackBMFontSize) * static_cast<float>(lines_.size());
        setContentSize({width_ > 0 ? width_ : w, h});
        return;
    }
    const BMFontConfig& cfg = *config_;
    auto widthOf = [&](std::string_view s) {
        float w = 0;
        char32_t prev = 0;
        for (char32_t c : utf8::decode(s)) {
            if (const BMFontGlyph* g = cfg.glyph(c)) w += g->xAdvance + (prev ? cfg.kerning(prev, c) : 0);
            prev = c;
        }
        return w;
    };
    lines_ = text::layoutLines(text_, width_, widthOf);
    float maxW = 0;
    for (auto& line : lines_) maxW = std::max(maxW, widthOf(line));
    float boxW = width_ > 0 ? width_ : maxW;
    float height = cfg.lineHeight * static_cast<float>(lines_.size());
    setContentSize({boxW, height});

    // The factor shares out the free width: a line of 60 in a box of 100 starts at 0, 20 or 40.
    float factor = align_ == TextHAlignment::Left ? 0 : align_ == TextHAlignment::Center ? 0.5f : 1;
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        float pen = (boxW - widthOf(lines_[li])) * factor;
        // y grows upwards from the bottom of the content: with two lines of height 20 the tops are
        // at 40 and 20.
        float top = height - cfg.lineHeight * static_cast<float>(li);
        char32_t prev = 0;
        for (char32_t c : utf8::decode(lines_[li])) {
            const BMFontGlyph* g = cfg.glyph(c);
            if (!g) continue;
            if (prev) pen += cfg.kerning(prev, c);
            prev = c;
            // A glyph without area moves the pen but gives no quad. yOffset counts down from the
            // top of the line, and the quad is placed by its lower edge: top 40, yOffset 3 and
            // height 12 put it at 25.
            if (g->rect.size.width > 0 && g->rect.size.height > 0)
                glyphs_.push_back({c, g->rect, {pen + g->xOffset, top - g->yOffset - g->rect.size.height}, g->page});
            pen += g->xAdvance;
        }
    }
}

}  // namespace host
