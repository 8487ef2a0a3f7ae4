/*
 * Registers with a Painter the functions that draw each kind of node, and lays labels out with the
 * fonts they are drawn in. A drawer works in its node's own coordinates, y up, and leaves the way
 * to pixels to the DrawState's transform; only the gradient applies it itself. Missing art is
 * replaced by a placeholder, plain text or a filled square. The label drawer and the measurer both
 * use resolveFontFile(), so a text is measured in the file it is drawn with. The measurer is
 * process-wide and borrows the TextRenderer, so it must be uninstalled before that renderer goes.
 */
#include "host/render/sdl/SdlDrawers.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "host/Armature.h"
#include "host/ClippingNode.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/Label.h"
#include "host/LabelAtlas.h"
#include "host/LabelBMFont.h"
#include "host/LayerColor.h"
#include "host/LayerGradient.h"
#include "host/ParticleSystem.h"
#include "host/Scale9Sprite.h"
#include "host/SkeletonAnimation.h"
#include "host/SkeletonPose.h"
#include "host/Sprite.h"
#include "host/TextMeasurer.h"
#include "host/ui/Widget.h"

namespace host::sdl {

namespace {

// Position and size are rounded separately, halves away from zero: x 10.5 with width 3.4 becomes
// 11 and 3. It is meant for source rectangles in texels; the drawers keep fractions in their
// target rectangles.
SDL_Rect pixelRect(const Rect& r) {
    return {static_cast<int>(std::lround(r.origin.x)), static_cast<int>(std::lround(r.origin.y)),
            static_cast<int>(std::lround(r.size.width)), static_cast<int>(std::lround(r.size.height))};
}

// The image of a texture of the host: its file through the painter's store.
ImageTexture imageOf(Painter& p, const TexturePtr& t, bool gray) { return p.textures().get(t, gray); }

void drawSprite(Painter& p, Node& n, const DrawState& s) {
    auto& sp = static_cast<Sprite&>(n);
    if (sp.isArtMissing()) {
        p.placeholder(s, n, sp.getResourceName().empty() ? std::string("Sprite") : sp.getResourceName());
        return;
    }
    ImageTexture img = imageOf(p, sp.getTexture(), s.gray || sp.isGray());
    if (!img) {
        std::string name = sp.getResourceName();
        // A sprite given a texture without a resource name is labelled by its texture, so the
        // placeholder still tells which image failed to load.
        if (name.empty() && sp.getTexture()) name = sp.getTexture()->getName();
        p.placeholder(s, n, name.empty() ? std::string("Sprite") : name);
        return;
    }
    Rect tr = sp.getTextureRect();
    Size cs = sp.getContentSize();
    // A trimmed frame sits inside its untrimmed size, moved by its offset.
    Vec2 origin{(cs.width - tr.size.width) / 2, (cs.height - tr.size.height) / 2};
    // For a 60 x 40 frame in a 100 x 80 sprite the centred origin is (20, 20); an offset of (5,
    // -3) moves it to (25, 17).
    if (const auto& f = sp.getSpriteFrame()) origin = origin + f->getOffset();
    Rect quad(origin, tr.size);
    // A flip keeps the area and runs the quad backwards: x 25 with width 60 becomes x 85 with
    // width -60. It has to follow the offset, which is thus not mirrored itself. The two flips
    // change different axes, so they combine in either order.
    if (sp.isFlippedX()) quad = Rect(quad.getMaxX(), quad.origin.y, -quad.size.width, quad.size.height);
    if (sp.isFlippedY()) quad = Rect(quad.origin.x, quad.getMaxY(), quad.size.width, -quad.size.height);
    p.drawImage(s, quad, img, pixelRect(tr), sp.isTextureRectRotated(), n.getColor());
}

void drawScale9(Painter& p, Node& n, const DrawState& s) {
    auto& s9 = static_cast<Scale9Sprite&>(n);
    Size cs = n.getContentSize();
    if (s9.isArtMissing()) {
        p.placeholder(s, n, s9.getResourceName().empty() ? std::string("Scale9Sprite") : s9.getResourceName());
        return;
    }
    ImageTexture img = imageOf(p, s9.getTexture(), s.gray || s9.isGray());
    if (!img) {
        p.placeholder(s, n, s9.getResourceName().empty() ? std::string("Scale9Sprite") : s9.getResourceName());
        return;
    }
    Rect local(0, 0, cs.width, cs.height);
    if (s9.isTextureRectRotated()) {
        // Turned atlas frames are stretched whole.
        p.drawImage(s, local, img, pixelRect(s9.getTextureRect()), true, n.getColor());
        return;
    }
    p.drawNineSlice(s, local, img, pixelRect(s9.getTextureRect()), s9.getInsetLeft(), s9.getInsetTop(),
                    s9.getInsetRight(), s9.getInsetBottom(), n.getColor());
}

void drawLayerColor(Painter& p, Node& n, const DrawState& s) {
    Size cs = n.getContentSize();
    Color3B c = n.getColor();
    // The colour goes in with alpha 255, so the layer's opacity can reach the fill only through
    // the DrawState.
    p.fillRect(s, Rect(0, 0, cs.width, cs.height), {c.r, c.g, c.b, 255});
}

// Works out the gradient's colour at the four corners only and hands them over as vertices; what
// lies between is interpolated when the quad is drawn.
void drawLayerGradient(Painter& p, Node& n, const DrawState& s) {
    auto& g = static_cast<LayerGradient&>(n);
    Size cs = n.getContentSize();
    Vec2 u = g.getVector();
    float len = u.length();
    // A zero vector has no direction and would divide by zero below, so it counts as straight
    // down, start colour at the top.
    if (len <= 0) u = {0, -1}, len = 1;
    u = u / len;
    // Scales the projection so that the farthest corners land exactly on 0 and 1. For u = (0.6,
    // -0.8) the top-left corner projects to -0.7; k = 1 / 1.4 makes that -0.5, hence t = 0. With k
    // = 1, t would be -0.2 and is clamped, and the top-right corner gets 0.4 instead of 0.43.
    float k = g.isCompressedInterpolation() ? 1.0f / (std::fabs(u.x) + std::fabs(u.y)) : 1.0f;
    Color4B a = g.getStartColor4B(), b = g.getEndColor4B();
    auto at = [&](Vec2 corner) {
        // Corner of the unit square, measured along the direction from the centre.
        float t = std::clamp(0.5f + ((corner.x - 0.5f) * u.x + (corner.y - 0.5f) * u.y) * k, 0.0f, 1.0f);
        // The bytes are promoted to int before the subtraction, so a falling channel works too:
        // 200 to 100 at t = 0.25 gives 175.
        auto mix = [&](std::uint8_t x, std::uint8_t y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
        // The vertices carry their final colour, so the node's opacity is multiplied in here. It
        // is clamped first, since a product above 255 would not fit the byte.
        return SDL_Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b),
                         static_cast<Uint8>(mix(a.a, b.a) * std::clamp(s.opacity, 0.0f, 1.0f))};
    };
    Vec2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // top-left, top-right, bottom-right, bottom-left
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 px = s.toPixel.apply({corners[i].x * cs.width, corners[i].y * cs.height});
        v[i] = {SDL_FPoint{px.x, px.y}, at(corners[i]), SDL_FPoint{0, 0}};
    }
    p.drawQuad(nullptr, v, false);
}

TextAlign alignOf(TextHAlignment a) {
    return a == TextHAlignment::Center  ? TextAlign::Center
           : a == TextHAlignment::Right ? TextAlign::Right
                                        : TextAlign::Left;
}

// Lines of a label laid out in its box, top to bottom.
void drawLines(Painter& p, const DrawState& s, Size box, const std::vector<std::string>& lines, float lineHeight,
               float fontSize, TextHAlignment h, TextVAlignment v, Color3B colour, const std::string& fontFile,
               const DrawState* outline = nullptr, Color3B outlineColour = {}, float outlineSize = 0) {
    if (lines.empty() || lineHeight <= 0) return;
    // With a box 100 high and three lines of 20, the block is 60 and its top edge lies at 100, 80
    // or 60 for top, centre and bottom. A block taller than its box is not cut: it runs over
    // below, on both sides or above.
    float block = lineHeight * lines.size();
    float top = box.height;
    if (v == TextVAlignment::Center) top = (box.height + block) / 2;
    if (v == TextVAlignment::Bottom) top = block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but keeps its height, as positions come from the index i.
        if (lines[i].empty()) continue;
        // With y up, a rectangle's origin is its lower edge, hence i + 1: the first line spans top
        // - lineHeight to top.
        Rect r(0, top - lineHeight * (i + 1), box.width, lineHeight);
        if (outline && outlineSize > 0) {
            // The outline is the text drawn around itself in the outline colour.
            const float d = outlineSize;
            const Vec2 offs[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, d}, {-d, d}, {d, -d}};
            for (Vec2 o : offs) {
                Rect ro(r.origin + o, r.size);
                p.drawText(*outline, ro, lines[i], fontSize, outlineColour, alignOf(h), VAlign::Center, 0, fontFile);
            }
        }
        p.drawText(s, r, lines[i], fontSize, colour, alignOf(h), VAlign::Center, 0, fontFile);
    }
}

void drawLabel(Painter& p, Node& n, const DrawState& s) {
    auto& l = static_cast<Label&>(n);
    if (l.getString().empty()) return;
    std::string font = resolveFontFile(l.getFontName());
    // The outline needs a state of its own because its alpha multiplies the label's opacity:
    // opacity 0.5 with outline alpha 128 gives about 0.25, while the text itself stays at 0.5.
    DrawState os = s;
    Color4B oc = l.getOutlineColor();
    os.opacity = s.opacity * (oc.a / 255.0f);
    drawLines(p, s, n.getContentSize(), l.getLines(), l.getLineHeight(), l.getFontSize(), l.getHorizontalAlignment(),
              l.getVerticalAlignment(), n.getColor(), font, l.isOutlined() ? &os : nullptr, {oc.r, oc.g, oc.b},
              static_cast<float>(l.getOutlineSize()));
}

// Text drawn with the default font where a label's glyph art is missing.
void drawFallbackText(Painter& p, Node& n, const DrawState& s, const std::string& text, float fontSize) {
    Size cs = n.getContentSize();
    p.drawText(s, Rect(0, 0, cs.width, cs.height), text, fontSize, n.getColor(), TextAlign::Center, VAlign::Center);
}

void drawLabelAtlas(Painter& p, Node& n, const DrawState& s) {
    auto& l = static_cast<LabelAtlas&>(n);
    if (l.getString().empty()) return;
    ImageTexture img = imageOf(p, l.getTexture(), s.gray);
    if (!img) {
        // The text takes four fifths of the cell height, 24 for a cell of 30, and 20 when the
        // height is not set.
        float size = l.getItemHeight() > 0 ? l.getItemHeight() * 0.8f : 20.0f;
        drawFallbackText(p, n, s, l.getString(), size);
        return;
    }
    for (const GlyphQuad& g : l.getGlyphs())
        p.drawImage(s, Rect(g.position, g.textureRect.size), img, pixelRect(g.textureRect), false, n.getColor());
}

// Has three outcomes: without a font configuration the laid out lines appear in the default font;
// with one, each glyph is cut from its own page's image; if no glyph could be drawn, the whole
// string appears as plain text.
void drawLabelBMFont(Painter& p, Node& n, const DrawState& s) {
    auto& l = static_cast<LabelBMFont&>(n);
    if (l.getString().empty()) return;
    const auto& cfg = l.getConfig();
    if (!cfg) {
        // No font: the lines in the default font at the fallback size, in the label's box.
        const auto& m = getTextMeasurer();
        drawLines(p, s, n.getContentSize(),
                  l.getLines().empty() ? std::vector<std::string>{l.getString()} : l.getLines(),
                  m.lineHeight("", kFallbackBMFontSize), kFallbackBMFontSize, l.getAlignment(), TextVAlignment::Center,
                  n.getColor(), {});
        return;
    }
    bool drewAny = false;
    for (const GlyphQuad& g : l.getGlyphs()) {
        // A glyph naming a page the font does not have is skipped, as is one whose page image
        // fails to load, so the others still appear.
        if (g.page < 0 || static_cast<std::size_t>(g.page) >= cfg->pages.size()) continue;
        ImageTexture img = p.textures().get(cfg->pages[g.page], s.gray);
        if (!img) continue;
        drewAny = true;
        p.drawImage(s, Rect(g.position, g.textureRect.size), img, pixelRect(g.textureRect), false, n.getColor());
    }
    // Only when nothing was drawn: plain text over a partly drawn label would put two texts on top
    // of each other.
    if (!drewAny) drawFallbackText(p, n, s, l.getString(), cfg->fontSize > 0 ? cfg->fontSize : kFallbackBMFontSize);
}

void drawParticles(Painter& p, Node& n, const DrawState& s) {
    // Headless emitters move no particles; the emitter is shown as its start particle while active.
    auto& ps = static_cast<ParticleSystem&>(n);
    // A stopped emitter stays visible until its particle count has reached zero.
    if (!ps.isActive() && ps.getParticleCount() == 0) return;
    const ParticleConfig& c = ps.getConfig();
    float size = std::max(2.0f, c.startSize);
    // Centred on the node's origin, whatever its content size; the size is kept at 2 or more so
    // that a tiny particle can still be seen.
    Rect r(-size / 2, -size / 2, size, size);
    Color3B tint{c.startColor.r, c.startColor.g, c.startColor.b};
    DrawState ts = s;
    ts.opacity = s.opacity * (c.startColor.a / 255.0f);
    ImageTexture img = imageOf(p, ps.getTexture(), s.gray);
    if (img) {
        p.drawImage(ts, r, img, SDL_Rect{0, 0, img.width, img.height}, false, tint);
    } else {
        p.fillRect(ts, r, {tint.r, tint.g, tint.b, 200});
    }
}

// A skeleton is drawn as its texture, moved by what it plays (breathing, running, lunging, recoiling,
// falling); without a texture, a placeholder named after the skeleton.
void drawSkeleton(Painter& p, Node& n, const DrawState& s) {
    auto& sk = static_cast<SkeletonAnimation&>(n);
    const std::string& texture = textureOf(sk);
    ImageTexture img = texture.empty() ? ImageTexture{} : p.textures().get(texture, s.gray);
    Size cs = n.getContentSize();
    if (!img || cs.width <= 0 || cs.height <= 0) {
        std::string name = sk.getSkeletonFile();
        if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
        p.placeholder(s, n, name.empty() ? std::string("SkeletonAnimation") : name);
        return;
    }
    SkeletonPose pose = poseOf(sk);
    DrawState ps = s;
    // The pose acts first, in the node's own space about its anchor, and the way to pixels after
    // it; the other order would apply the pose's movement in pixels.
    ps.toPixel = s.toPixel.concat(pose.transform(n.getAnchorPointInPoints()));
    ps.opacity = s.opacity * pose.opacity;
    Color3B c = n.getColor();
    // Channels multiply and round down: 200 under a pose tint of 128 gives 100, and a tint of 255
    // leaves the colour as it is.
    Color3B tint{static_cast<std::uint8_t>(c.r * pose.tint.r / 255), static_cast<std::uint8_t>(c.g * pose.tint.g / 255),
                 static_cast<std::uint8_t>(c.b * pose.tint.b / 255)};
    p.drawImage(ps, Rect(0, 0, cs.width, cs.height), img, SDL_Rect{0, 0, img.width, img.height}, false, tint);
    // The caption follows the figure's centre but stays upright and unscaled while the figure falls,
    // lunges or breathes, and reads the right way round on a mirrored figure: it is mirrored back
    // about its own centre (design space has y up, so a figure shown unmirrored turns the sign of its
    // transform's determinant).
    ImageTexture caption = p.textures().get(captionOf(sk), s.gray);
    if (!caption) return;
    Vec2 centre = pose.transform(n.getAnchorPointInPoints()).apply({cs.width / 2, cs.height / 2});
    DrawState upright = ps;
    const AffineTransform& t = s.toPixel;
    upright.toPixel = t;
    // The mirror acts before t and maps x to 2 * centre.x - x: about a centre of 50, 40 goes to 60
    // and 50 stays.
    if (t.a * t.d - t.b * t.c > 0) upright.toPixel = t.concat(AffineTransform{-1, 0, 0, 1, 2 * centre.x, 0});
    float w = static_cast<float>(caption.width), h = static_cast<float>(caption.height);
    p.drawImage(upright, Rect(centre.x - w / 2, centre.y - h / 2, w, h), caption,
                SDL_Rect{0, 0, caption.width, caption.height}, false, tint);
}

// An armature is drawn as the ".png" beside its export file; without one, a placeholder with its name
// and movement.
void drawArmature(Painter& p, Node& n, const DrawState& s) {
    auto& a = static_cast<Armature&>(n);
    auto data = ArmatureDataManager::getInstance().getArmatureData(a.getArmatureName());
    Size cs = n.getContentSize();
    if (data && !data->file.empty() && cs.width > 0 && cs.height > 0) {
        std::string texture = data->file;
        // Cuts the extension only from the file's own name: "fx/boom.json" becomes "fx/boom",
        // while the dots in "v1.2/boom" and "fx/.boom" stay. Without a slash, npos + 1 wraps to 0,
        // so a leading dot is kept there as well.
        if (auto dot = texture.find_last_of('.'); dot != std::string::npos && dot > texture.find_last_of('/') + 1)
            texture.erase(dot);
        if (ImageTexture img = p.textures().get(texture + ".png", s.gray)) {
            p.drawImage(s, Rect(0, 0, cs.width, cs.height), img, SDL_Rect{0, 0, img.width, img.height}, false,
                        n.getColor());
            return;
        }
    }
    std::string name = a.getArmatureName().empty() ? std::string("Armature") : a.getArmatureName();
    if (const std::string& m = a.getAnimation()->getCurrentMovementID(); !m.empty()) name += " " + m;
    p.placeholder(s, n, name);
}

void drawNothing(Painter&, Node&, const DrawState&) {}

// A real-font measurer: sizes are measured at whole pixels and scaled to the asked size.
class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(TextRenderer& text) : text_(text) {}
    float measureWidth(std::string_view utf8, const std::string& font, float fontSize) const override {
        if (utf8.empty() || fontSize <= 0) return 0;
        // Fonts are opened at whole pixels, at least 1. Size 20.4 is measured at 20, and a width
        // of 100 is returned as 102.
        int px = std::max(1, static_cast<int>(std::lround(fontSize)));
        TTF_Font* f = text_.font(px, resolveFontFile(font));
        if (!f) return fallback_.measureWidth(utf8, font, fontSize);
        int w = 0, h = 0;
        // SDL_ttf reads up to a terminating zero, which a string_view need not have.
        std::string s(utf8);
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return fallback_.measureWidth(utf8, font, fontSize);
        return w * fontSize / px;
    }
    float lineHeight(const std::string& font, float fontSize) const override {
        if (fontSize <= 0) return 0;
        int px = std::max(1, static_cast<int>(std::lround(fontSize)));
        TTF_Font* f = text_.font(px, resolveFontFile(font));
        if (!f) return fallback_.lineHeight(font, fontSize);
        // Scaled back just as widths are, so both keep their proportion at fractional sizes.
        return TTF_FontLineSkip(f) * fontSize / px;
    }

private:
    TextRenderer& text_;
    DefaultTextMeasurer fallback_;
};

}  // namespace

// Gives the path of a font named by its file, and an empty string for an empty name or one without
// a font extension, such as "Arial". Results are cached, empty ones too, so a name keeps its first
// answer until the cache is cleared. The cache has no lock: calls belong on one thread.
std::string resolveFontFile(const std::string& fontName) {
    static std::unordered_map<std::string, std::string> cache;
    if (fontName.empty()) return {};
    if (auto it = cache.find(fontName); it != cache.end()) return it->second;
    std::string path;
    auto lower = fontName;
    // The lower-case copy serves only the extension test; the lookup uses the name as given. The
    // unsigned char matters, as std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool fileName = lower.ends_with(".ttf") || lower.ends_with(".ttc") || lower.ends_with(".otf");
    if (fileName) path = FileUtils::getInstance().fullPathForFilename(fontName);
    // Bounds the cache by dropping it whole once it holds 257 names; paths are returned by value,
    // so no caller is left with a dangling one.
    if (cache.size() > 256) cache.clear();
    cache[fontName] = path;
    return path;
}

// The drawers cast their node with static_cast, unchecked, so each name must stand only for nodes
// of the class its drawer casts to.
void installDrawers(Painter& p) {
    p.setDrawer("Sprite", drawSprite);
    p.setDrawer("Scale9Sprite", drawScale9);
    p.setDrawer("LayerColor", drawLayerColor);
    p.setDrawer("LayerGradient", drawLayerGradient);
    p.setDrawer("Label", drawLabel);
    p.setDrawer("LabelAtlas", drawLabelAtlas);
    p.setDrawer("LabelBMFont", drawLabelBMFont);
    p.setDrawer("ParticleSystem", drawParticles);
    p.setDrawer("SkeletonAnimation", drawSkeleton);
    p.setDrawer("Armature", drawArmature);
    // Containers: their children draw.
    for (const char* k : {"SpriteBatchNode", "ClippingNode", "RenderTexture", "TouchGroup"})
        p.setDrawer(k, drawNothing);

    p.setClipper("ClippingNode", [](Node& n, Rect& clip) {
        // Clipped to the stencil's bounds; an inverted stencil (a hole) does not clip.
        auto& c = static_cast<ClippingNode&>(n);
        // Returning false means no clipping and leaves clip unwritten.
        if (c.isInverted() || !c.getStencil()) return false;
        clip = c.getStencil()->getBoundingBox();
        return true;
    });
    // Widgets draw through the images and labels they own; those that clip do so by their rectangle.
    p.setFallback([](Node& n) { return dynamic_cast<ui::Widget*>(&n) != nullptr; },
                  [](Node& n, Rect& clip) {
                      auto* w = dynamic_cast<ui::Widget*>(&n);
                      if (!w || !w->clipsChildren()) return false;
                      Size cs = n.getContentSize();
                      clip = Rect(0, 0, cs.width, cs.height);
                      return true;
                  });
}

namespace {
std::shared_ptr<TextMeasurer> g_installed;
// Set once the process has begun exiting: the host's registries (measurer, text input, render
// textures), made after the director, may be destroyed before the backend the director still owns.
bool g_exiting = false;
}  // namespace

// Lays out again each Label in the tree below n, as sizes taken with the previous measurer no
// longer fit. Null is allowed, for when no scene is running yet.
void relayoutLabels(Node* n) {
    if (!n) return;
    if (auto* l = dynamic_cast<Label*>(n)) l->updateContent();
    for (auto& c : n->getChildren()) relayoutLabels(c.get());
}

void installTextMeasurer(TextRenderer& text) {
    // Without a font the present measurer stays in place.
    if (!text.hasFont()) return;
    g_installed = std::make_shared<SdlTextMeasurer>(text);
    // Must come before the relayout, which would otherwise measure with the old one.
    setTextMeasurer(g_installed);
    relayoutLabels(Director::getInstance().getRunningScene());
}

void uninstallTextMeasurer() {
    // The order of the tests matters: g_exiting comes before getTextMeasurer(), whose registry may
    // already be destroyed at exit. The identity test leaves alone a measurer that someone else
    // has set since.
    if (g_installed && !g_exiting && &getTextMeasurer() == g_installed.get()) setTextMeasurer(nullptr);
    g_installed.reset();
}

// Call this once the director exists, so that the flag is set before the director and its backend
// are destroyed. Further calls do nothing, as the static is initialised once.
void watchProcessExit() {
    // An exit handler runs before the destruction of every static made before it was registered.
    static const bool watching = [] { return std::atexit([] { g_exiting = true; }) == 0; }();
    (void)watching;
}

bool processExiting() { return g_exiting; }

}  // namespace host::sdl
