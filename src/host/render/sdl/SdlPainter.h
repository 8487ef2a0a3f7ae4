// Draws a node tree with an SDL renderer: children in (z-order, arrival) order around their parent
// (negative z first), with the node's transform, displayed opacity and colour, visibility and
// clipping. Each drawing-node kind has a drawer; a kind without one is drawn as a placeholder (a
// framed rectangle of the node's size with its name), plain containers draw nothing.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Geometry.h"
#include "host/Node.h"
#include "host/render/sdl/SdlBlend.h"
#include "host/render/sdl/SdlText.h"
#include "host/render/sdl/SdlTextures.h"

namespace host::sdl {

// What a drawer needs of the node being drawn.
struct DrawState {
    AffineTransform toPixel;  // node space to window pixels (top-left origin)
    float opacity = 1;        // displayed opacity, 0..1
    bool gray = false;        // drawn in grayscale (inherited by the children)
};

// Texture coordinates (pixels of the texture) of a quad's corners: top-left, top-right,
// bottom-right, bottom-left of the image as shown.
using QuadUV = std::array<SDL_FPoint, 4>;
QuadUV uvOfRect(const SDL_Rect& src, bool rotated = false);

enum class VAlign { Top, Center, Bottom };

class Painter {
public:
    using Drawer = std::function<void(Painter&, Node&, const DrawState&)>;
    // A kind that clips its children returns true with the clip rectangle in its own space.
    using Clipper = std::function<bool(Node&, Rect& clip)>;
    // Decides whether a node and its children draw gray.
    using GrayTest = std::function<bool(Node&)>;

    Painter(SDL_Renderer* renderer, TextRenderer& text, TextureStore& textures);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void setDrawer(const std::string& kind, Drawer drawer) { drawers_[kind] = std::move(drawer); }
    void setClipper(const std::string& kind, Clipper clipper) { clippers_[kind] = std::move(clipper); }
    void setGrayTest(GrayTest test) { grayTest_ = std::move(test); }
    // For kinds without a drawer of their own: silent tells the nodes that draw nothing themselves
    // (rather than a placeholder), clipper the ones that clip.
    void setFallback(std::function<bool(Node&)> silent, Clipper clipper) {
        silent_ = std::move(silent);
        fallbackClipper_ = std::move(clipper);
    }
    bool hasDrawer(const std::string& kind) const { return drawers_.count(kind) != 0; }

    // Sets the design-to-window mapping for the frame: design point (x, y) with origin bottom-left
    // lands on window pixel (viewport.x + x * scale, viewport.y + (designHeight - y) * scale).
    // The backdrop (black outside the viewport, backdrop colour inside) is painted just before the
    // frame's first drawing, or by endFrame() when nothing draws. When that first drawing is opaque
    // and covers the whole viewport, only the borders are painted: a full-screen background then
    // writes each pixel once.
    void beginFrame(Rect viewport, float scale, float designHeight, Color3B backdrop = {0, 0, 0});
    // Paints the backdrop if nothing has drawn since beginFrame(), and settles the kept frame start.
    void endFrame();
    // Under the software renderer, plain copies of still images (at their own size) and fills are
    // blended straight into the window's pixels (see SdlBlend.h) rather than through SDL's blitters;
    // the rest goes through the renderer. directFrame(): this frame draws so; directDrawings(): the
    // drawings it blended so. setDirect(false) sends every drawing through SDL, as under the other
    // renderers (the two pictures are the same; tests compare them).
    bool directFrame() const { return surface_ != nullptr; }
    std::size_t directDrawings() const { return directDrawn_; }
    void setDirect(bool on) { directAllowed_ = on; }
    // Whether the painter's helper threads are blending this frame's drawings at this moment.
    bool blending() const { return queue_ && queue_->helping(); }
    // There, the drawings at the start of a frame (a background and the scenery on it) that have come
    // out the same for kKeptSettleFrames frames running are kept as one picture, drawn as one copy
    // while they stay the same. Drawings among them that keep changing (an animated piece) are drawn
    // over that picture, unless a kept drawing that came after them overlaps them. Text, render
    // textures, stretched, turned or sheared images and outlines end the start that can be kept.
    // keptStartUsed(): this frame drew the kept picture; keptStartDrawings(): the drawings it holds.
    // The window keeps its pixels from one frame to the next, so a frame that draws the same kept
    // picture into the same window as the frame before puts it back only where that frame drew over
    // it (by tiles of Touched::kTile pixels), and not under a changing drawing of the start that
    // covers tiles opaquely; keptStartRestored(): the pixels it put back.
    bool keptStartUsed() const { return keptUsed_; }
    std::size_t keptStartRestored() const { return restoredPixels_; }
    std::size_t keptStartDrawings() const { return kept_.picture ? kept_.count : 0; }
    static constexpr int kKeptSettleFrames = 30;
    // Draws the tree, clipped to the viewport.
    void drawTree(Node* root);
    // Draws a node and its subtree with a base transform (its parent's space to pixels of the current
    // target), clipped to a pixel rectangle; the frame's state is kept.
    void drawSubtree(Node& node, const AffineTransform& base, SDL_Rect clip);

    // ---- primitives for drawers; rectangles are in the node's own space ----
    void fillRect(const DrawState& s, Rect local, Color4B colour);
    void outlineRect(const DrawState& s, Rect local, Color4B colour);
    // Draws a texture region into a rectangle; tint and opacity multiply the texels. image, when the
    // texture is one of the store's, lets a stretched or mirrored copy use the store's derived form.
    void drawTexture(const DrawState& s, Rect local, SDL_Texture* texture, int texW, int texH, const QuadUV& uv,
                     Color3B tint, bool axisAlignedSource = true, const ImageTexture* image = nullptr);
    void drawImage(const DrawState& s, Rect local, const ImageTexture& img, const SDL_Rect& src, bool rotated,
                   Color3B tint);
    // Nine-slice: the image's insets (pixels of the source region) stay unscaled, the middle stretches.
    void drawNineSlice(const DrawState& s, Rect local, const ImageTexture& img, const SDL_Rect& src, float insetLeft,
                       float insetTop, float insetRight, float insetBottom, Color3B tint);
    // Text laid out in a rectangle of the node's space; fontSize and wrapWidth are in design points.
    // Returns the size of the text in design points.
    Size drawText(const DrawState& s, Rect local, const std::string& text, float fontSize, Color3B colour,
                  TextAlign h = TextAlign::Left, VAlign v = VAlign::Center, float wrapWidth = 0,
                  const std::string& fontFile = {});
    // The stand-in for missing art: a framed, tinted rectangle with the label in small text. A node
    // without a size gets a small box around its anchor point.
    void placeholder(const DrawState& s, Node& node, const std::string& label);

    // Clipping in window pixels: the bounding box of a rectangle of the node's space, intersected with
    // the current clip. False (and nothing pushed) when the intersection is empty.
    bool pushClip(const DrawState& s, Rect local);
    void popClip();

    // Draws a convex quad (corners in order, window pixels) as two triangles. Corners that are not
    // numbers draw nothing; a quad reaching far beyond the clip is cut to a band around it first.
    // nudge moves the second corner by a hundredth of a pixel (see the .cpp).
    void drawQuad(SDL_Texture* texture, const SDL_Vertex (&quad)[4], bool nudge);

    // The state of the design space itself (for overlays drawn in design coordinates).
    DrawState designState() const { return DrawState{designToPixel_, 1, false}; }
    SDL_Renderer* renderer() const { return renderer_; }
    TextRenderer& text() { return text_; }
    TextureStore& textures() { return textures_; }
    float frameScale() const { return scale_; }
    // Primitive draws issued in the current frame (tests, benchmark).
    std::size_t drawCalls() const { return drawCalls_; }
    std::size_t nodesVisited() const { return visited_; }

    // Converts a rectangle of a node's space to its window-pixel bounding box.
    static SDL_FRect pixelBounds(const AffineTransform& t, Rect local);

private:
    void visit(Node& node, const DrawState& parent);
    void drawSelf(Node& node, const DrawState& s);
    // A texture region turned (not sheared) onto the corners p, as one turned copy; false when the
    // corners are not a turned rectangle or SDL refuses.
    bool turnedCopy(SDL_Texture* tex, const QuadUV& uv, const Vec2 (&p)[4], SDL_Color col, const ImageTexture* image);
    // A stretched or mirrored copy of an image region, blended straight into the window from a form
    // made for this frame (before the store keeps one); false when it cannot be drawn so.
    bool passingCopy(const ImageTexture& image, const SDL_Rect& src, const SDL_Rect& whole, int flip, SDL_Color col);
    void dropPassing();  // frees the frame's passing forms, once their blends are done
    // The same turn blended straight into the window, when it draws directly.
    bool turnedDirect(const QuadUV& uv, const Vec2 (&p)[4], SDL_Color col, const ImageTexture* image);
    bool culled(const SDL_FRect& r) const;
    // Paints the pending backdrop before a drawing; covered tells that the drawing fills the whole
    // viewport opaquely, which is then left to it.
    void paintBackdrop(bool covered);

    // One drawing of the window as issued to SDL, as far as the kept frame start needs to compare and
    // repeat it.
    struct Op {
        enum Kind { Backdrop, Fill, Copy, CopyEx } kind = Fill;
        SDL_Texture* texture = nullptr;
        const SDL_Surface* pixels = nullptr;  // the texture's texels, when the store keeps them
        SDL_Rect visible{};                   // the texels of pixels that are not clear
        SDL_Rect src{}, dst{};                // Copy: dst; CopyEx: src
        SDL_FRect area{};                     // Fill, CopyEx: the destination
        SDL_Color colour{};                   // the fill colour, or the texture's colour and alpha mods
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int flip = SDL_FLIP_NONE;
        bool covered = false;  // Backdrop
        SDL_Rect clip{};
        bool operator==(const Op& o) const;
    };
    // Draws op now, or holds it while it repeats the kept frame start.
    void issue(Op op);
    // Draws op, into the window's pixels when it can; false when SDL refuses it.
    bool run(const Op& op);
    // How a drawing is blended straight into pixels: what lands where, from which texels.
    struct Blit {
        bool ok = false;
        SDL_Rect to{};
        const SDL_Surface* source = nullptr;  // none for a fill
        SDL_Point from{};                     // the source texel at to's corner
        blend::Mode mode = blend::Mode::Blend;
    };
    static Blit planBlit(const Op& op, const SDL_PixelFormat* target);
    // What the backdrop paints in a target of w x h pixels: black outside the viewport (only the
    // borders when the frame's first drawing covers the viewport), its colour inside it.
    struct Area {
        SDL_FRect rect;
        SDL_Color colour;
    };
    std::vector<Area> backdropAreas(const Op& op, int w, int h) const;
    // Draws op straight into the pixels of target (the window's or the kept picture); false, with
    // nothing drawn, when it is not a drawing that can be drawn so.
    bool blendInto(SDL_Surface* target, const Op& op);
    // Whether op is drawn straight into the window this frame.
    bool direct(const Op& op) const;
    // Carries out the blends waiting for the window's pixels (before SDL draws there, and at the end
    // of the frame).
    void flushDirect();
    // Puts the kept picture in the window (by the queue).
    void restoreKept();
    // A drawing that cannot be kept: what is held is drawn first, and the keepable run ends.
    void unkeepable();
    // Draws the held drawings (they did not make up the whole kept start).
    void releaseHeld();
    void settleKept();
    // After a frame whose start did not come out as kept: the kept drawings that alone changed are
    // not kept again (they are drawn over the picture), so that their next change keeps it.
    void noteRestless();
    void dropKept();
    // The window pixels a drawing can touch.
    SDL_Rect boundsOf(const Op& op) const;
    // Whether a changing drawing at the start's index i can be drawn over the kept picture: it
    // overlaps none of the kept drawings that came after it.
    bool liveFits(const Op& op, std::size_t i) const;
    SDL_Rect viewportPixels() const;
    // The window pixels drawn over the kept picture this frame, by tiles.
    struct Touched {
        static constexpr int kTile = 16;
        int w = 0, h = 0, cols = 0, rows = 0;
        std::vector<std::uint8_t> tiles;
        void reset(int width, int height);
        void mark(const SDL_Rect& r);
        void clear(const SDL_Rect& r);  // unmarks the tiles r covers whole
    };
    // The window pixels a drawing writes whatever was under them (an opaque copy or fill, cut to
    // its clip); empty for one that blends.
    SDL_Rect opaqueArea(const Op& op) const;
    // Notes window pixels drawn over the kept picture (r: pixels, f: a bounding box cut to the clip).
    void touch(const SDL_Rect& r);
    void touch(const SDL_FRect& f);
    // Whether an opaque rectangle of window pixels, drawn now, fills every viewport pixel.
    bool coversViewport(const SDL_FRect& r) const;
    SDL_Rect currentClip() const;
    void applyClip();

    SDL_Renderer* renderer_;
    TextRenderer& text_;
    TextureStore& textures_;
    std::unordered_map<std::string, Drawer> drawers_;
    std::unordered_map<std::string, Clipper> clippers_;
    GrayTest grayTest_;
    std::function<bool(Node&)> silent_;
    Clipper fallbackClipper_;
    AffineTransform designToPixel_;
    float scale_ = 1;
    std::vector<SDL_Rect> clips_;
    SDL_FRect viewport_{};
    Color3B backdrop_;
    bool backdropPending_ = false;

    // The frame start kept as a picture: the drawings it holds, its size and the backdrop colour.
    struct Kept {
        SDL_Surface* picture = nullptr;
        std::vector<Op> ops;  // the start's drawings; those marked live change and are not in it
        std::vector<bool> live;
        std::vector<SDL_Rect> rects;  // the pixels each kept drawing touches
        std::size_t count = 0;        // drawings in the picture
        int w = 0, h = 0;
        SDL_FRect viewport{};
        Color3B backdrop;
        int unused = 0;  // frames running that did not draw it
    } kept_;
    SDL_Surface* surface_ = nullptr;       // the window's pixels, when this frame blends into them
    std::unique_ptr<blend::Queue> queue_;  // the blends waiting for them
    std::vector<SDL_Surface*> passing_;    // the texels of the frame's passing forms
    bool directAllowed_ = true;
    std::size_t directDrawn_ = 0;
    bool keepable_ = false;               // the frame's drawings so far are all keepable
    bool keptUsed_ = false;               // drawn this frame
    std::size_t held_ = 0;                // drawings of this frame held back, matching the kept ones
    std::vector<Op> frameOps_, lastOps_;  // this frame's and the last frame's keepable start
    std::vector<int> steady_;             // frames running each drawing of the start has stayed the same
    std::vector<bool> restless_;          // drawings of the start that changed after they were kept
    Touched touched_, lastTouched_;       // drawn over the kept picture this frame and the last
    Touched restoring_;                   // the tiles the kept picture goes back into
    std::uint64_t keptSerial_ = 1;        // changes whenever the kept picture is composed or let go
    std::uint64_t restoredSerial_ = 0;    // the kept picture this frame put in the window
    std::size_t restoredPixels_ = 0;
    // What the window holds after the last frame: the kept picture of this serial (0: none known)
    // with lastTouched_ drawn over it, in these pixels.
    struct Shown {
        std::uint64_t serial = 0;
        const void* pixels = nullptr;
        int w = 0, h = 0, pitch = 0;
    } shown_;
    std::size_t drawCalls_ = 0;
    std::size_t visited_ = 0;
};

// Small helpers for drawers.
inline SDL_Color sdlColor(Color3B c, float opacity) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the value is clamped to 0..255, never negative
    auto a = static_cast<Uint8>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    return SDL_Color{c.r, c.g, c.b, a};
}

}  // namespace host::sdl
