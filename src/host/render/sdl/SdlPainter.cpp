#include "host/render/sdl/SdlPainter.h"

#include <cmath>
#include <utility>

#include "host/ErrorBoundary.h"
#include "host/render/sdl/SdlBlend.h"

namespace host::sdl {

namespace {

// Placeholder look: a dim slate fill, a light frame, small light text.
constexpr Color4B kPlaceholderFill{52, 60, 78, 190};
constexpr Color4B kPlaceholderFrame{178, 188, 210, 255};
constexpr Color3B kPlaceholderText{226, 230, 238};
constexpr float kPlaceholderFontSize = 12;
constexpr float kSizelessBox = 48;  // side of the box drawn for a node without a size

bool axisAligned(const AffineTransform& t) { return std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f; }

SDL_Color modulate(Color3B c, float opacity) { return sdlColor(c, opacity); }

SDL_Rect toRect(SDL_FRect r) {
    // Bounds far outside any window are held to a range the integer rectangle can carry.
    constexpr float kLimit = 1 << 24;
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return {0, 0, 0, 0};
    float right = std::clamp(r.x + r.w, -kLimit, kLimit), bottom = std::clamp(r.y + r.h, -kLimit, kLimit);
    r.x = std::clamp(r.x, -kLimit, kLimit), r.y = std::clamp(r.y, -kLimit, kLimit);
    r.w = right - r.x, r.h = bottom - r.y;
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool finite(const AffineTransform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// How far beyond the clip rectangle geometry may reach before it is cut. SDL's software renderer
// works in fixed-point integers and breaks (it can crash) on coordinates far outside its target, so
// anything reaching further than this is clipped first; what lies inside the band is drawn as given.
constexpr float kGuardBand = 256;
// A textured quad is first narrowed to whole texels (see texelAlignedPart), which can reach this far.
constexpr float kTexelBand = 4096;

SDL_FRect guardRect(const SDL_Rect& clip, float band = kGuardBand) {
    return {clip.x - band, clip.y - band, clip.w + 2 * band, clip.h + 2 * band};
}

bool inside(const SDL_FRect& g, SDL_FPoint p) {
    return p.x >= g.x && p.y >= g.y && p.x <= g.x + g.w && p.y <= g.y + g.h;
}

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixByte = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {SDL_FPoint{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            SDL_Color{mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
                      mixByte(a.color.a, b.color.a)},
            SDL_FPoint{mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Cuts a convex polygon to one side of an axis line (Sutherland-Hodgman), carrying colours and
// texture coordinates along: a quad's mapping is affine, so the cut pieces show exactly what it did.
std::vector<SDL_Vertex> cutPolygon(const std::vector<SDL_Vertex>& in, bool vertical, float at, bool keepBelow) {
    std::vector<SDL_Vertex> out;
    auto coord = [vertical](const SDL_Vertex& v) { return vertical ? v.position.x : v.position.y; };
    auto keeps = [&](const SDL_Vertex& v) { return keepBelow ? coord(v) <= at : coord(v) >= at; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        if (keeps(a)) out.push_back(a);
        if (keeps(a) != keeps(b)) out.push_back(lerp(a, b, (at - coord(a)) / (coord(b) - coord(a))));
    }
    return out;
}

bool integral(double v) { return std::fabs(v - std::round(v)) < 1e-3; }

// The part of a textured parallelogram that covers the band g, cut along whole texels: SDL's software
// renderer keeps only whole texels at each corner, so corners between texels would shift the image.
// Empty when nothing of the quad reaches the band.
std::vector<SDL_Vertex> texelAlignedPart(const SDL_Vertex (&q)[4], int texW, int texH, const SDL_FRect& g) {
    // Window point = p0 + s * e1 + t * e2 with s, t in 0..1; the texel (u, v) follows the same s and t.
    double px = q[0].position.x, py = q[0].position.y;
    double e1x = q[1].position.x - px, e1y = q[1].position.y - py;
    double e2x = q[3].position.x - px, e2y = q[3].position.y - py;
    double det = e1x * e2y - e1y * e2x;
    if (!(std::fabs(det) > 1e-6)) return {};
    double u0 = double(q[0].tex_coord.x) * texW, v0 = double(q[0].tex_coord.y) * texH;
    double du1 = double(q[1].tex_coord.x) * texW - u0, dv1 = double(q[1].tex_coord.y) * texH - v0;
    double du2 = double(q[3].tex_coord.x) * texW - u0, dv2 = double(q[3].tex_coord.y) * texH - v0;
    double s0 = 1, s1 = 0, t0 = 1, t1 = 0;
    for (auto [cx, cy] : {std::pair{g.x, g.y}, {g.x + g.w, g.y}, {g.x, g.y + g.h}, {g.x + g.w, g.y + g.h}}) {
        double dx = cx - px, dy = cy - py;
        double sv = (dx * e2y - dy * e2x) / det, tv = (e1x * dy - e1y * dx) / det;
        s0 = std::min(s0, sv), s1 = std::max(s1, sv), t0 = std::min(t0, tv), t1 = std::max(t1, tv);
    }
    s0 = std::max(s0, 0.0), s1 = std::min(s1, 1.0), t0 = std::max(t0, 0.0), t1 = std::min(t1, 1.0);
    if (!(s0 < s1 && t0 < t1)) return {};
    // Widened outwards to whole texels along each edge.
    auto snap = [](double& lo, double& hi, double texels) {
        if (texels < 1) return;
        lo = std::floor(lo * texels) / texels;
        hi = std::min(1.0, std::ceil(hi * texels) / texels);
    };
    snap(s0, s1, std::hypot(du1, dv1));
    snap(t0, t1, std::hypot(du2, dv2));
    bool whole = integral(u0) && integral(v0) && integral(du1) && integral(dv1) && integral(du2) && integral(dv2);
    auto at = [&](double sv, double tv) {
        SDL_Vertex v = q[0];
        v.position = {float(px + sv * e1x + tv * e2x), float(py + sv * e1y + tv * e2y)};
        double u = u0 + sv * du1 + tv * du2, w = v0 + sv * dv1 + tv * dv2;
        // Held a thousandth of a texel inside its texel, so that truncation lands on it.
        if (whole) u = std::round(u) + 1e-3, w = std::round(w) + 1e-3;
        v.tex_coord = {float(u / texW), float(w / texH)};
        return v;
    };
    return {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
}

// The part of an axis-aligned copy that covers the band g, cut along whole texels: the source stays a
// rectangle of whole texels and the destination keeps the image's place. A far-reaching copy is drawn
// this way rather than as geometry, which the software renderer mishandles at the texture's edges.
// False when nothing of it reaches the band.
bool visibleCopy(SDL_FRect& dst, SDL_Rect& src, bool flipX, bool flipY, const SDL_FRect& g) {
    auto axis = [](float& d, float& dl, int& s, int& sl, bool flip, float lo, float hi) {
        if (sl <= 0 || !(dl > 0)) return false;
        double k = sl / double(dl);  // texels per pixel
        double a = std::max<double>(d, lo), z = std::min<double>(double(d) + dl, hi);
        if (!(a < z)) return false;
        int fa = std::clamp(int(std::floor((a - d) * k)), 0, sl), fz = std::clamp(int(std::ceil((z - d) * k)), 0, sl);
        if (fa >= fz) return false;
        s = flip ? s + sl - fz : s + fa;
        sl = fz - fa;
        double nd = d + fa / k;
        dl = float(d + fz / k - nd);
        d = float(nd);
        return true;
    };
    return axis(dst.x, dst.w, src.x, src.w, flipX, g.x, g.x + g.w) &&
           axis(dst.y, dst.h, src.y, src.h, flipY, g.y, g.y + g.h);
}

// Pixels the blender takes: four bytes, the colour bytes first and alpha (or nothing) last.
bool blendable(const SDL_PixelFormat* f) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && f && f->BytesPerPixel == 4 &&
           (f->Rmask | f->Gmask | f->Bmask) == 0x00ffffffu && (f->Amask == 0 || f->Amask == 0xff000000u);
}

bool sameColourBytes(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask;
}

// A colour in the byte order of a blendable layout (alpha last).
void colourBytes(const SDL_PixelFormat* f, SDL_Color c, blend::Bytes4& out) {
    out[f->Rshift / 8] = c.r;
    out[f->Gshift / 8] = c.g;
    out[f->Bshift / 8] = c.b;
    out[3] = c.a;
}

// How texels of a source are blended into a target of the given layout at the given colour: false
// when the blender cannot take them. Texels without alpha are opaque: at full opacity they replace
// the target, and a blend (mode as given) of them at any other opacity is left to SDL.
bool sourceBlends(const SDL_Surface* src, const SDL_PixelFormat* target, SDL_Color colour, blend::Mode& mode) {
    const SDL_PixelFormat* f = src->format;
    if (!blendable(f) || !sameColourBytes(f, target) || !src->pixels || SDL_MUSTLOCK(src)) return false;
    if (f->Amask == 0 && mode == blend::Mode::Blend) {
        if (colour.a != 255) return false;
        mode = blend::Mode::Replace;
    }
    return true;
}

// The box holding four corners.
SDL_FRect cornerBox(const Vec2 (&p)[4]) {
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where the software renderer puts a rectangle given in fractions of pixels: corner and size cut
// towards zero (a fill at least one pixel wide and high).
SDL_Rect placed(const SDL_FRect& r, bool fill) {
    SDL_Rect p{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    if (fill) p.w = std::max(p.w, 1), p.h = std::max(p.h, 1);
    return p;
}

bool isContainer(const char* kind) {
    std::string_view k(kind);
    return k == "Node" || k == "Scene" || k == "Layer";
}

}  // namespace

QuadUV uvOfRect(const SDL_Rect& r, bool rotated) {
    float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    if (!rotated) {
        float x1 = x0 + r.w, y1 = y0 + r.h;
        return {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}};
    }
    // Stored turned a quarter clockwise: the region is h wide and w high; the image's top row is the
    // region's right column.
    float x1 = x0 + r.h, y1 = y0 + r.w;
    return {SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}, SDL_FPoint{x0, y0}};
}

Painter::Painter(SDL_Renderer* renderer, TextRenderer& text, TextureStore& textures)
    : renderer_(renderer), text_(text), textures_(textures) {
    // A kept picture drawn from a texture that goes is no longer what drawing it would show.
    textures_.setReleaseListener([this](SDL_Texture* t) {
        for (std::size_t i = 0; i < kept_.ops.size(); ++i)
            if (!kept_.live[i] && kept_.ops[i].texture == t) return dropKept();
    });
}

Painter::~Painter() {
    textures_.setReleaseListener(nullptr);
    queue_.reset();  // its helpers done with what they were blending
    dropPassing();
    dropKept();
}

void Painter::dropPassing() {
    for (SDL_Surface* px : passing_) SDL_FreeSurface(px);
    passing_.clear();
}

SDL_FRect Painter::pixelBounds(const AffineTransform& t, Rect local) {
    Rect r = t.applyToRect(local);
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

void Painter::beginFrame(Rect viewport, float scale, float designHeight, Color3B backdrop) {
    scale_ = scale > 0 ? scale : 1;
    viewport_ = {viewport.origin.x, viewport.origin.y, viewport.size.width, viewport.size.height};
    backdrop_ = backdrop;
    backdropPending_ = true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The software renderer draws into the window's surface; fetched afresh each frame, as a resize
    // replaces it.
    surface_ = nullptr;
    directDrawn_ = 0;
    if (directAllowed_ && textures_.isSoftware() && !SDL_GetRenderTarget(renderer_)) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
        if (s && s->pixels && !SDL_MUSTLOCK(s) && blendable(s->format) && s->w == w && s->h == h) surface_ = s;
    }
    if (kept_.picture && (kept_.w != w || kept_.h != h ||
                          !(kept_.viewport.x == viewport_.x && kept_.viewport.y == viewport_.y &&
                            kept_.viewport.w == viewport_.w && kept_.viewport.h == viewport_.h) ||
                          !(kept_.backdrop == backdrop)))
        dropKept();
    keepable_ = surface_ != nullptr;
    keptUsed_ = false;
    held_ = 0;
    frameOps_.clear();
    designToPixel_ = {scale_, 0, 0, -scale_, viewport.origin.x, viewport.origin.y + designHeight * scale_};
    clips_.clear();
    clips_.push_back(toRect({viewport.origin.x, viewport.origin.y, viewport.size.width, viewport.size.height}));
    applyClip();
    drawCalls_ = 0;
    visited_ = 0;
}

void Painter::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

bool Painter::culled(const SDL_FRect& r) const {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return true;
    if (clips_.empty()) return false;
    const SDL_Rect& c = clips_.back();
    return r.x + r.w < c.x || r.y + r.h < c.y || r.x > c.x + c.w || r.y > c.y + c.h;
}

// The viewport as the renderer fills it: corner and size cut to whole pixels.
SDL_Rect Painter::viewportPixels() const {
    return {static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w),
            static_cast<int>(viewport_.h)};
}

bool Painter::coversViewport(const SDL_FRect& r) const {
    // Both as given (a renderer that draws between pixels) and as the software renderer places it.
    if (!(r.x <= viewport_.x && r.y <= viewport_.y && r.x + r.w >= viewport_.x + viewport_.w &&
          r.y + r.h >= viewport_.y + viewport_.h))
        return false;
    SDL_Rect placed{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    SDL_Rect clip = currentClip(), shown{}, vp = viewportPixels();
    if (!SDL_IntersectRect(&placed, &clip, &shown)) return false;
    return shown.x <= vp.x && shown.y <= vp.y && shown.x + shown.w >= vp.x + vp.w && shown.y + shown.h >= vp.y + vp.h;
}

void Painter::paintBackdrop(bool covered) {
    if (!backdropPending_) return;
    backdropPending_ = false;
    Op op;
    op.kind = Op::Backdrop;
    op.covered = covered;
    op.colour = {backdrop_.r, backdrop_.g, backdrop_.b, 255};
    issue(op);
}

bool Painter::Op::operator==(const Op& o) const {
    auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b) == SDL_TRUE; };
    // Exactly: the renderer cuts positions to whole pixels, and a hair can cross a pixel edge.
    auto sameF = [](const SDL_FRect& a, const SDL_FRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    return kind == o.kind && texture == o.texture && same(src, o.src) && same(dst, o.dst) && sameF(area, o.area) &&
           colour.r == o.colour.r && colour.g == o.colour.g && colour.b == o.colour.b && colour.a == o.colour.a &&
           blend == o.blend && flip == o.flip && covered == o.covered && same(clip, o.clip);
}

void Painter::issue(Op op) {
    if (op.kind != Op::Backdrop) op.clip = currentClip();
    // Only what the blender draws can be composed into the kept picture.
    if (keepable_ && !direct(op)) unkeepable();
    if (!keepable_) {
        run(op);
        return;
    }
    frameOps_.push_back(op);
    std::size_t i = frameOps_.size() - 1;
    if (!keptUsed_ && kept_.picture && i == held_ && i < kept_.ops.size() &&
        (kept_.live[i] ? liveFits(op, i) : op == kept_.ops[i])) {
        // The kept start once more so far: held back until it is whole, then drawn as one copy with
        // the changing drawings over it.
        if (++held_ < kept_.ops.size()) return;
        held_ = 0;
        keptUsed_ = true;
        restoreKept();
        for (std::size_t j = 0; j < kept_.ops.size(); ++j) {
            if (!kept_.live[j]) continue;
            SDL_RenderSetClipRect(renderer_, &frameOps_[j].clip);
            run(frameOps_[j]);
        }
        applyClip();
        return;
    }
    releaseHeld();
    run(op);
}

std::vector<Painter::Area> Painter::backdropAreas(const Op& op, int w, int h) const {
    std::vector<Area> areas;
    SDL_Rect vp = viewportPixels();
    const SDL_Color black{0, 0, 0, 255};
    auto add = [&](int x, int y, int aw, int ah, SDL_Color c) {
        if (aw > 0 && ah > 0) areas.push_back({{float(x), float(y), float(aw), float(ah)}, c});
    };
    if (vp.x > 0 || vp.y > 0 || vp.x + vp.w < w || vp.y + vp.h < h) {
        if (op.covered) {
            // Only the letterbox borders: the drawing fills the rest.
            int right = vp.x + vp.w, bottom = vp.y + vp.h;
            add(0, 0, w, vp.y, black);
            add(0, bottom, w, h - bottom, black);
            add(0, vp.y, vp.x, vp.h, black);
            add(right, vp.y, w - right, vp.h, black);
        } else {
            add(0, 0, w, h, black);
        }
    }
    if (!op.covered) areas.push_back({viewport_, {op.colour.r, op.colour.g, op.colour.b, 255}});
    return areas;
}

Painter::Blit Painter::planBlit(const Op& op, const SDL_PixelFormat* target) {
    Blit b;
    if (op.blend != SDL_BLENDMODE_NONE && op.blend != SDL_BLENDMODE_BLEND) return b;
    b.mode = op.blend == SDL_BLENDMODE_NONE ? blend::Mode::Replace : blend::Mode::Blend;
    switch (op.kind) {
        case Op::Backdrop: return b;
        case Op::Fill:
            b.to = placed(op.area, true);
            b.ok = true;
            return b;
        case Op::Copy:
            // A whole texture at its own size.
            if (!op.pixels || op.pixels->w != op.dst.w || op.pixels->h != op.dst.h) return b;
            b.to = op.dst;
            break;
        case Op::CopyEx:
            // A region at its own size, not mirrored.
            b.to = placed(op.area, false);
            if (!op.pixels || op.flip != SDL_FLIP_NONE || b.to.w != op.src.w || b.to.h != op.src.h || op.src.x < 0 ||
                op.src.y < 0 || op.src.x + op.src.w > op.pixels->w || op.src.y + op.src.h > op.pixels->h)
                return b;
            b.from = {op.src.x, op.src.y};
            break;
    }
    if (!sourceBlends(op.pixels, target, op.colour, b.mode)) return b;
    b.source = op.pixels;
    b.ok = true;
    if (b.mode == blend::Mode::Blend) {
        // Clear texels leave the target as it is: only the visible part is blended.
        SDL_Rect from{b.from.x, b.from.y, b.to.w, b.to.h}, shown{};
        if (!SDL_IntersectRect(&from, &op.visible, &shown)) {
            b.to.w = b.to.h = 0;
            return b;
        }
        b.to = {b.to.x + shown.x - from.x, b.to.y + shown.y - from.y, shown.w, shown.h};
        b.from = {shown.x, shown.y};
    }
    return b;
}

bool Painter::direct(const Op& op) const {
    return surface_ && (op.kind == Op::Backdrop || planBlit(op, surface_->format).ok);
}

bool Painter::blendInto(SDL_Surface* target, const Op& op) {
    const SDL_PixelFormat* tf = target->format;
    const SDL_Rect bounds{0, 0, target->w, target->h};
    // The window's blends wait in the queue until its pixels are next needed; the kept picture's are
    // carried out at once.
    const bool queued = target == surface_;
    if (queued && !queue_) queue_ = std::make_unique<blend::Queue>();
    auto at = [&](const SDL_Rect& r) {
        return static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(r.y) * target->pitch +
               static_cast<std::ptrdiff_t>(r.x) * 4;
    };
    auto fillArea = [&](SDL_Rect r, SDL_Color c, blend::Mode mode) {
        SDL_Rect shown{};
        if (!SDL_IntersectRect(&r, &bounds, &shown)) return;
        blend::Bytes4 b{};
        colourBytes(tf, c, b);
        if (queued) {
            touch(shown);
            queue_->fill(at(shown), target->pitch, shown.y, shown.w, shown.h, b, mode);
        } else {
            blend::fill(at(shown), target->pitch, shown.w, shown.h, b, mode);
        }
    };
    if (op.kind == Op::Backdrop) {
        for (const Area& a : backdropAreas(op, target->w, target->h))
            fillArea(placed(a.rect, true), a.colour, blend::Mode::Replace);
        return true;
    }
    Blit b = planBlit(op, tf);
    if (!b.ok) return false;
    SDL_Rect clip{}, shown{};
    if (!SDL_IntersectRect(&op.clip, &bounds, &clip) || !SDL_IntersectRect(&b.to, &clip, &shown)) return true;
    if (!b.source) {
        fillArea(shown, op.colour, b.mode);
        return true;
    }
    blend::Bytes4 mod{};
    colourBytes(tf, op.colour, mod);
    const auto* s = static_cast<const Uint8*>(b.source->pixels) +
                    static_cast<std::ptrdiff_t>(b.from.y + shown.y - b.to.y) * b.source->pitch +
                    static_cast<std::ptrdiff_t>(b.from.x + shown.x - b.to.x) * 4;
    if (queued) {
        touch(shown);
        queue_->copy(at(shown), target->pitch, shown.y, s, b.source->pitch, shown.w, shown.h, mod, b.mode);
    } else {
        blend::copy(at(shown), target->pitch, s, b.source->pitch, shown.w, shown.h, mod, b.mode);
    }
    return true;
}

void Painter::flushDirect() {
    if (!queue_ || queue_->empty()) return;
    SDL_RenderFlush(renderer_);  // what SDL still holds was drawn before what waits here
    queue_->run();
}

bool Painter::run(const Op& op) {
    if (surface_ && !SDL_GetRenderTarget(renderer_) && blendInto(surface_, op)) {
        ++directDrawn_;
        return true;
    }
    flushDirect();
    touch(boundsOf(op));
    switch (op.kind) {
        case Op::Backdrop: {
            int w = 0, h = 0;
            if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
            SDL_RenderSetClipRect(renderer_, nullptr);
            // Opaque colours replace what is there: nothing to blend.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            for (const Area& a : backdropAreas(op, w, h)) {
                SDL_SetRenderDrawColor(renderer_, a.colour.r, a.colour.g, a.colour.b, 255);
                SDL_RenderFillRectF(renderer_, &a.rect);
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            applyClip();
            return true;
        }
        case Op::Fill: {
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
            bool ok = SDL_RenderFillRectF(renderer_, &op.area) == 0;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return ok;
        }
        case Op::Copy:
        case Op::CopyEx:
            SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
            SDL_SetTextureAlphaMod(op.texture, op.colour.a);
            SDL_SetTextureBlendMode(op.texture, op.blend);
            if (op.kind == Op::Copy) return SDL_RenderCopy(renderer_, op.texture, nullptr, &op.dst) == 0;
            return SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.area, 0, nullptr,
                                     static_cast<SDL_RendererFlip>(op.flip)) == 0;
    }
    return false;
}

SDL_Rect Painter::boundsOf(const Op& op) const {
    SDL_Rect r{};
    switch (op.kind) {
        case Op::Backdrop: {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            return {0, 0, w, h};
        }
        case Op::Copy: r = op.dst; break;
        case Op::Fill:
        case Op::CopyEx: r = toRect(op.area); break;
    }
    SDL_Rect shown{};
    return SDL_IntersectRect(&r, &op.clip, &shown) ? shown : SDL_Rect{0, 0, 0, 0};
}

bool Painter::liveFits(const Op& op, std::size_t i) const {
    if (op.kind == Op::Backdrop) return false;
    SDL_Rect r = boundsOf(op);
    for (std::size_t k = i + 1; k < kept_.ops.size(); ++k)
        if (!kept_.live[k] && SDL_HasIntersection(&r, &kept_.rects[k])) return false;
    return true;
}

void Painter::releaseHeld() {
    if (held_ == 0) return;
    for (std::size_t i = 0; i < held_; ++i) {
        const Op& op = frameOps_[i];
        if (op.kind != Op::Backdrop) SDL_RenderSetClipRect(renderer_, &op.clip);
        run(op);
    }
    held_ = 0;
    applyClip();
}

void Painter::unkeepable() {
    if (!keepable_) return;
    releaseHeld();
    keepable_ = false;
}

void Painter::Touched::reset(int width, int height) {
    w = width, h = height;
    cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
    tiles.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
}

void Painter::Touched::clear(const SDL_Rect& r) {
    // Only the tiles r holds whole.
    const int c0 = (std::max(r.x, 0) + kTile - 1) / kTile, r0 = (std::max(r.y, 0) + kTile - 1) / kTile;
    int c1 = (r.x + r.w) / kTile, r1 = (r.y + r.h) / kTile;
    // A tile cut short by the picture's edge is whole when r reaches that edge.
    if (r.x + r.w >= w) c1 = cols;
    if (r.y + r.h >= h) r1 = rows;
    for (int y = r0; y < std::min(r1, rows); ++y)
        for (int c = c0; c < std::min(c1, cols); ++c) tiles[static_cast<std::size_t>(y) * cols + c] = 0;
}

void Painter::Touched::mark(const SDL_Rect& r) {
    SDL_Rect all{0, 0, w, h}, in{};
    if (!SDL_IntersectRect(&r, &all, &in)) return;
    const int c0 = in.x / kTile, c1 = (in.x + in.w - 1) / kTile, r0 = in.y / kTile, r1 = (in.y + in.h - 1) / kTile;
    for (int y = r0; y <= r1; ++y)
        std::fill_n(tiles.begin() + static_cast<std::ptrdiff_t>(y) * cols + c0, c1 - c0 + 1, std::uint8_t{1});
}

void Painter::touch(const SDL_Rect& r) {
    if (keptUsed_ && !SDL_GetRenderTarget(renderer_)) touched_.mark(r);
}

void Painter::touch(const SDL_FRect& f) {
    if (!keptUsed_ || !(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.w) && std::isfinite(f.h))) return;
    // A pixel of margin: the renderer may cover pixels the box only grazes.
    SDL_Rect clip = currentClip(), box{}, r{};
    float x0 = std::clamp(f.x, -1.0f, 65536.0f), y0 = std::clamp(f.y, -1.0f, 65536.0f);
    float x1 = std::clamp(f.x + f.w, -1.0f, 65536.0f), y1 = std::clamp(f.y + f.h, -1.0f, 65536.0f);
    box.x = static_cast<int>(std::floor(x0)) - 1, box.y = static_cast<int>(std::floor(y0)) - 1;
    box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x, box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
    if (SDL_IntersectRect(&box, &clip, &r)) touch(r);
}

void Painter::restoreKept() {
    if (!queue_) queue_ = std::make_unique<blend::Queue>();
    auto put = [&](int x, int y, int w, int h) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * surface_->pitch + static_cast<std::ptrdiff_t>(x) * 4,
                             from = static_cast<std::ptrdiff_t>(y) * kept_.picture->pitch +
                                    static_cast<std::ptrdiff_t>(x) * 4;
        queue_->copy(static_cast<Uint8*>(surface_->pixels) + at, surface_->pitch, y,
                     static_cast<const Uint8*>(kept_.picture->pixels) + from, kept_.picture->pitch, w, h,
                     {255, 255, 255, 255}, blend::Mode::Replace);
        restoredPixels_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    };
    restoredPixels_ = 0;
    const bool same = shown_.serial == keptSerial_ && shown_.pixels == surface_->pixels && shown_.w == kept_.w &&
                      shown_.h == kept_.h && shown_.pitch == surface_->pitch && lastTouched_.w == kept_.w &&
                      lastTouched_.h == kept_.h;
    restoredSerial_ = keptSerial_;
    touched_.reset(kept_.w, kept_.h);
    // Where the last frame drew (everywhere when the window holds something else), but for the
    // tiles a changing drawing of the start covers opaquely: it writes every pixel there itself.
    Touched& need = restoring_;
    if (same) {
        need = lastTouched_;
    } else {
        need.reset(kept_.w, kept_.h);
        std::fill(need.tiles.begin(), need.tiles.end(), std::uint8_t{1});
    }
    for (std::size_t j = 0; j < kept_.ops.size(); ++j)
        if (kept_.live[j]) need.clear(opaqueArea(frameOps_[j]));
    constexpr int k = Touched::kTile;
    for (int row = 0; row < need.rows; ++row) {
        const std::uint8_t* tiles = need.tiles.data() + static_cast<std::ptrdiff_t>(row) * need.cols;
        for (int c = 0; c < need.cols; ++c) {
            if (!tiles[c]) continue;
            int end = c;
            while (end < need.cols && tiles[end]) ++end;
            const int x = c * k, y = row * k;
            put(x, y, std::min(end * k, kept_.w) - x, std::min(y + k, kept_.h) - y);
            c = end;
        }
    }
}

SDL_Rect Painter::opaqueArea(const Op& op) const {
    if (!surface_) return {};
    Blit b = planBlit(op, surface_->format);
    SDL_Rect bounds{0, 0, surface_->w, surface_->h}, clip{}, shown{};
    if (!b.ok || b.mode != blend::Mode::Replace || !SDL_IntersectRect(&op.clip, &bounds, &clip) ||
        !SDL_IntersectRect(&b.to, &clip, &shown))
        return {};
    return shown;
}

void Painter::dropKept() {
    if (kept_.picture) {
        flushDirect();  // blends still waiting may read the picture
        SDL_FreeSurface(kept_.picture);
    }
    kept_ = {};
    restless_.clear();
    ++keptSerial_;
}

void Painter::endFrame() {
    paintBackdrop(false);
    releaseHeld();
    flushDirect();
    // Until the next frame the helpers sleep rather than wait awake.
    if (queue_) queue_->rest();
    dropPassing();
    // The frame's blends are done: the textures let go during it can go now.
    textures_.freeReleased();
    // How many frames running each drawing of the keepable start (and all before it) has stayed the same.
    steady_.resize(frameOps_.size());
    for (std::size_t i = 0; i < steady_.size(); ++i)
        steady_[i] =
            i < lastOps_.size() && frameOps_[i] == lastOps_[i] ? std::min(steady_[i] + 1, kKeptSettleFrames) : 0;
    lastOps_.swap(frameOps_);
    frameOps_.clear();
    if (keptUsed_ && surface_) {
        shown_ = {restoredSerial_, surface_->pixels, surface_->w, surface_->h, surface_->pitch};
        std::swap(lastTouched_, touched_);
    } else {
        shown_ = {};
    }
    // A start that did not come out as kept mostly comes back (the scene shook): the picture is let
    // go after kKeptSettleFrames frames running without it, or replaced by one settled since.
    if (keptUsed_)
        kept_.unused = 0;
    else if (kept_.picture && ++kept_.unused >= kKeptSettleFrames)
        dropKept();
    else if (kept_.picture)
        noteRestless();
    settleKept();
}

void Painter::noteRestless() {
    // lastOps_ is this frame's start. Only a few drawings that came out otherwise than kept (a
    // fighter's shadow leaving its place) are noted; a shaken scene changes them all.
    constexpr std::size_t kFew = 2;
    if (lastOps_.size() < kept_.ops.size()) return;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kept_.ops.size() && changed.size() <= kFew; ++i)
        if (!kept_.live[i] && !(lastOps_[i] == kept_.ops[i])) changed.push_back(i);
    if (changed.empty() || changed.size() > kFew) return;
    for (std::size_t i : changed) {
        if (restless_.size() <= i) restless_.resize(i + 1, false);
        restless_[i] = true;
    }
}

void Painter::settleKept() {
    // The settled drawings of the start, but for those that would then be drawn over a changing one
    // they were under; kept when they are more than the backdrop and a background.
    constexpr std::size_t kLeast = 3;
    std::vector<bool> live;
    std::vector<SDL_Rect> rects, moving;
    std::size_t n = 0, count = 0;
    for (std::size_t i = 0; i < lastOps_.size(); ++i) {
        SDL_Rect r = boundsOf(lastOps_[i]);
        bool under =
            std::any_of(moving.begin(), moving.end(), [&](const SDL_Rect& m) { return SDL_HasIntersection(&r, &m); });
        bool keep = steady_[i] >= kKeptSettleFrames && !under && !(i < restless_.size() && restless_[i]);
        live.push_back(!keep);
        rects.push_back(r);
        if (keep) {
            ++count;
            n = i + 1;
        } else {
            moving.push_back(r);
        }
    }
    if (count < kLeast || (count <= keptStartDrawings() && kept_.unused == 0) || !surface_) return;
    live.resize(n);
    rects.resize(n);
    int w = surface_->w, h = surface_->h;
    // Composed by the blender, as the same drawings are in the window.
    if (!kept_.picture) {
        kept_.picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface_->format->format);
        if (!kept_.picture) return;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!live[i] && !blendInto(kept_.picture, lastOps_[i])) return dropKept();
    kept_.ops.assign(lastOps_.begin(), lastOps_.begin() + static_cast<std::ptrdiff_t>(n));
    kept_.live = std::move(live);
    kept_.rects = std::move(rects);
    kept_.count = count;
    kept_.unused = 0;
    kept_.w = w, kept_.h = h;
    kept_.viewport = viewport_;
    kept_.backdrop = backdrop_;
    ++keptSerial_;
}

bool Painter::pushClip(const DrawState& s, Rect local) {
    SDL_Rect r = toRect(pixelBounds(s.toPixel, local));
    SDL_Rect out = r;
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &r, &out)) return false;
    if (out.w <= 0 || out.h <= 0) return false;
    clips_.push_back(out);
    applyClip();
    return true;
}

void Painter::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void Painter::drawTree(Node* root) {
    if (!root) return;
    DrawState s;
    s.toPixel = designToPixel_;
    visit(*root, s);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::drawSubtree(Node& node, const AffineTransform& base, SDL_Rect clip) {
    // Drawn into another target: the window's backdrop and its kept start wait for the window's own
    // drawing.
    bool backdrop = std::exchange(backdropPending_, false);
    bool keepable = std::exchange(keepable_, false);
    std::vector<SDL_Rect> saved;
    saved.swap(clips_);
    clips_.push_back(clip);
    applyClip();
    DrawState s;
    s.toPixel = base;
    visit(node, s);
    clips_.swap(saved);
    applyClip();
    backdropPending_ = backdrop;
    keepable_ = keepable;
}

void Painter::visit(Node& node, const DrawState& parent) {
    if (!node.isVisible()) return;
    ++visited_;
    DrawState s;
    s.toPixel = parent.toPixel.concat(node.getNodeToParentTransform());
    // A transform that is not a number places nothing: the node and its children are not drawn.
    if (!finite(s.toPixel)) return;
    s.opacity = parent.opacity * (node.getOpacity() / 255.0f);
    s.gray = parent.gray || (grayTest_ && grayTest_(node));

    bool clipped = false;
    const Clipper* clipper = nullptr;
    if (auto it = clippers_.find(node.kind()); it != clippers_.end()) {
        clipper = &it->second;
    } else if (fallbackClipper_) {
        clipper = &fallbackClipper_;
    }
    if (clipper) {
        Rect clip;
        if ((*clipper)(node, clip)) {
            // An empty clip hides the children (the node itself is drawn unclipped below).
            clipped = true;
            if (!pushClip(s, clip)) {
                drawSelf(node, s);
                return;
            }
        }
    }

    const auto& children = node.getChildren();
    std::size_t i = 0;
    // Children are kept in (z-order, arrival) order: those below zero go under the node.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], s);
    if (clipped) {
        // The clipping node's own drawing is not clipped by itself.
        SDL_Rect inner = clips_.back();
        clips_.pop_back();
        applyClip();
        drawSelf(node, s);
        clips_.push_back(inner);
        applyClip();
    } else {
        drawSelf(node, s);
    }
    for (; i < children.size(); ++i) visit(*children[i], s);
    if (clipped) popClip();
}

void Painter::drawSelf(Node& node, const DrawState& s) {
    if (s.opacity <= 0) return;
    const char* kind = node.kind();
    if (auto it = drawers_.find(kind); it != drawers_.end()) {
        guard("draw node", [&] { it->second(*this, node, s); });
        return;
    }
    if (isContainer(kind) || (silent_ && silent_(node))) return;
    Size sz = node.getContentSize();
    if (sz.width <= 0 && sz.height <= 0) return;
    std::string label = node.getName().empty() ? std::string(kind) : node.getName();
    placeholder(s, node, label);
}

SDL_Rect Painter::currentClip() const {
    if (!clips_.empty()) return clips_.back();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {0, 0, 0, 0};
    return {0, 0, w, h};
}

void Painter::drawQuad(SDL_Texture* tex, const SDL_Vertex (&quad)[4], bool nudge) {
    paintBackdrop(false);
    unkeepable();
    SDL_Rect clip = currentClip();
    SDL_FRect g = guardRect(clip);
    bool within = true;
    for (const auto& v : quad) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
        within = within && inside(g, v.position);
    }
    std::vector<SDL_Vertex> poly(quad, quad + 4);
    int texW = 0, texH = 0;
    if (!within && tex && SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) == 0 && texW > 0 && texH > 0) {
        poly = texelAlignedPart(quad, texW, texH, g);
        if (poly.empty()) return;
        SDL_FRect wide = guardRect(clip, kTexelBand);
        within = std::all_of(poly.begin(), poly.end(), [&](const SDL_Vertex& v) { return inside(wide, v.position); });
    }
    if (!within) {
        // Texels larger than the band, or no texture: cut to the band itself.
        poly = cutPolygon(poly, true, g.x, false);
        poly = cutPolygon(poly, true, g.x + g.w, true);
        poly = cutPolygon(poly, false, g.y, false);
        poly = cutPolygon(poly, false, g.y + g.h, true);
        if (poly.size() < 3) return;
    }
    // SDL's software renderer turns a screen-aligned textured quad back into a plain copy and then
    // loses a quarter turn of its texture coordinates; a hundredth of a pixel keeps it a true quad.
    if (nudge) poly[1].position.x += 0.01f;
    std::vector<int> idx;
    idx.reserve(3 * (poly.size() - 2));
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    flushDirect();
    float x0 = poly[0].position.x, x1 = x0, y0 = poly[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : poly) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    touch(SDL_FRect{x0, y0, x1 - x0, y1 - y0});
    SDL_RenderGeometry(renderer_, tex, poly.data(), static_cast<int>(poly.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Painter::fillRect(const DrawState& s, Rect local, Color4B c) {
    SDL_Color col = modulate({c.r, c.g, c.b}, s.opacity * (c.a / 255.0f));
    if (col.a == 0) return;
    SDL_FRect b = pixelBounds(s.toPixel, local);
    if (culled(b)) return;
    ++drawCalls_;
    if (axisAligned(s.toPixel)) {
        // Only the part near the clip is filled: the rest would not show, and far coordinates break SDL.
        SDL_FRect g = guardRect(currentClip()), shown{};
        if (!SDL_IntersectFRect(&b, &g, &shown)) return;
        // An opaque colour is written, not blended: the same pixels at a fraction of the cost.
        bool opaque = col.a == 255;
        paintBackdrop(opaque && coversViewport(shown));
        Op op;
        op.kind = Op::Fill;
        op.area = shown;
        op.colour = col;
        op.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        issue(op);
        return;
    }
    Vec2 p[4] = {
        s.toPixel.apply({local.getMinX(), local.getMaxY()}), s.toPixel.apply({local.getMaxX(), local.getMaxY()}),
        s.toPixel.apply({local.getMaxX(), local.getMinY()}), s.toPixel.apply({local.getMinX(), local.getMinY()})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {SDL_FPoint{p[i].x, p[i].y}, col, SDL_FPoint{0, 0}};
    drawQuad(nullptr, v, false);
}

void Painter::outlineRect(const DrawState& s, Rect local, Color4B c) {
    SDL_Color col = modulate({c.r, c.g, c.b}, s.opacity * (c.a / 255.0f));
    if (col.a == 0) return;
    SDL_FRect b = pixelBounds(s.toPixel, local);
    if (culled(b)) return;
    ++drawCalls_;
    paintBackdrop(false);
    unkeepable();
    flushDirect();
    touch(b);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (axisAligned(s.toPixel)) {
        // Inside the bounds, so that a frame at the clip edge stays visible.
        SDL_FRect r{std::round(b.x), std::round(b.y), std::max(1.0f, std::round(b.w)), std::max(1.0f, std::round(b.h))};
        SDL_RenderDrawRectF(renderer_, &r);
        return;
    }
    Vec2 p[4] = {
        s.toPixel.apply({local.getMinX(), local.getMaxY()}), s.toPixel.apply({local.getMaxX(), local.getMaxY()}),
        s.toPixel.apply({local.getMaxX(), local.getMinY()}), s.toPixel.apply({local.getMinX(), local.getMinY()})};
    SDL_FRect g = guardRect(currentClip());
    if (inside(g, {p[0].x, p[0].y}) && inside(g, {p[1].x, p[1].y}) && inside(g, {p[2].x, p[2].y}) &&
        inside(g, {p[3].x, p[3].y})) {
        SDL_FPoint pts[5];
        for (int i = 0; i < 5; ++i) pts[i] = {p[i % 4].x, p[i % 4].y};
        SDL_RenderDrawLinesF(renderer_, pts, 5);
        return;
    }
    // Reaching far out: each side is cut to the band around the clip, so that no far end reaches SDL.
    for (int i = 0; i < 4; ++i) {
        float x0 = p[i].x, y0 = p[i].y, x1 = p[(i + 1) % 4].x, y1 = p[(i + 1) % 4].y;
        if (SDL_IntersectFRectAndLine(&g, &x0, &y0, &x1, &y1)) SDL_RenderDrawLineF(renderer_, x0, y0, x1, y1);
    }
}

void Painter::drawTexture(const DrawState& s, Rect local, SDL_Texture* tex, int texW, int texH, const QuadUV& uv,
                          Color3B tint, bool axisAlignedSource, const ImageTexture* image) {
    if (!tex || texW <= 0 || texH <= 0 || local.size.width == 0 || local.size.height == 0) return;
    SDL_Color col = modulate(tint, s.opacity);
    if (col.a == 0) return;
    SDL_FRect b = pixelBounds(s.toPixel, local);
    if (culled(b)) return;
    ++drawCalls_;
    const AffineTransform& t = s.toPixel;
    // A copy reaching far beyond the clip goes through the geometry path, which cuts it to the band.
    SDL_FRect g = guardRect(currentClip());
    bool nearClip = inside(g, {b.x, b.y}) && inside(g, {b.x + b.w, b.y + b.h});
    SDL_Rect src{static_cast<int>(uv[0].x), static_cast<int>(uv[0].y), static_cast<int>(uv[2].x - uv[0].x),
                 static_cast<int>(uv[2].y - uv[0].y)};
    int flip = SDL_FLIP_NONE;
    if ((t.a < 0) != (local.size.width < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((t.d > 0) != (local.size.height < 0)) flip |= SDL_FLIP_VERTICAL;
    if (axisAlignedSource && axisAligned(t) && !nearClip) {
        // Reaching far beyond the clip: only the whole texels that cover the band are copied, unless
        // single texels are so large that even those reach too far.
        SDL_FRect wide = guardRect(currentClip(), kTexelBand);
        if (!visibleCopy(b, src, flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL, g)) return;
        nearClip = inside(wide, {b.x, b.y}) && inside(wide, {b.x + b.w, b.y + b.h});
    }
    if (axisAlignedSource && axisAligned(t) && nearClip) {
        // Axis-aligned: a plain (possibly mirrored) copy of the source rectangle.
        // The software renderer places a copy on whole pixels, its corner and size cut to integers;
        // a copy stretched or mirrored there is drawn from the store's copy of that size and turn.
        SDL_Rect whole{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h)};
        if (image && (flip != SDL_FLIP_NONE || whole.w != src.w || whole.h != src.h)) {
            if (ImageTexture d =
                    textures_.derived(*image, src, whole.w, whole.h, static_cast<SDL_RendererFlip>(flip))) {
                paintBackdrop(false);
                Op op;
                op.kind = Op::Copy;
                op.texture = d.texture;
                op.pixels = d.pixels;
                op.visible = d.visible;
                op.dst = whole;
                op.colour = col;
                issue(op);
                return;
            }
            if (passingCopy(*image, src, whole, flip, col)) return;
        }
        // An image without alpha drawn at full opacity is copied, not blended: the software renderer
        // then moves a full-screen background at memory speed.
        Uint32 format = 0;
        SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
        bool opaque = col.a == 255 && !SDL_ISPIXELFORMAT_ALPHA(format);
        paintBackdrop(opaque && flip == SDL_FLIP_NONE && coversViewport(b));
        // Only an image file's pixels stay as they are: text and render textures are not kept.
        if (!image || !image->still) unkeepable();
        Op op;
        op.kind = Op::CopyEx;
        op.texture = tex;
        op.pixels = image ? image->pixels : nullptr;
        if (op.pixels) op.visible = image->visible;
        op.src = src;
        op.area = b;
        op.colour = col;
        op.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        op.flip = flip;
        issue(op);
        return;
    }
    Vec2 p[4] = {t.apply({local.getMinX(), local.getMaxY()}), t.apply({local.getMaxX(), local.getMaxY()}),
                 t.apply({local.getMaxX(), local.getMinY()}), t.apply({local.getMinX(), local.getMinY()})};
    paintBackdrop(false);
    unkeepable();
    if (axisAlignedSource && nearClip && turnedCopy(tex, uv, p, col, image)) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {SDL_FPoint{p[i].x, p[i].y}, col, SDL_FPoint{uv[i].x / texW, uv[i].y / texH}};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    drawQuad(tex, v, true);
}

bool Painter::passingCopy(const ImageTexture& image, const SDL_Rect& src, const SDL_Rect& whole, int flip,
                          SDL_Color col) {
    // Drawn into the window by the blender, from a form made for this frame alone: SDL would stretch
    // the same texels into a passing surface of its own and blend it one pixel at a time, after the
    // blends waiting so far.
    if (!surface_ || SDL_GetRenderTarget(renderer_)) return false;
    Op op;
    op.kind = Op::Copy;
    op.dst = whole;
    op.colour = col;
    op.clip = currentClip();
    SDL_Surface* px = textures_.passingForm(image, src, whole.w, whole.h, static_cast<SDL_RendererFlip>(flip));
    if (!px) return false;
    op.pixels = px;
    op.visible = TextureStore::visibleArea(px);
    if (!direct(op)) {
        SDL_FreeSurface(px);
        return false;
    }
    passing_.push_back(px);
    paintBackdrop(false);
    // Its texels go at the end of the frame: it is never part of the kept start.
    unkeepable();
    return run(op);
}

bool Painter::turnedCopy(SDL_Texture* tex, const QuadUV& uv, const Vec2 (&p)[4], SDL_Color col,
                         const ImageTexture* image) {
    // The image's top edge and left edge in window pixels; a turn (and stretch) keeps them square to
    // each other, a shear does not and goes through geometry.
    float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    float w = std::hypot(e1x, e1y), h = std::hypot(e2x, e2y);
    constexpr float kMaxSide = 4096;
    if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide) || std::fabs(e1x * e2x + e1y * e2y) > 1e-3f * w * h)
        return false;
    // SDL turns the rectangle about its centre, clockwise in window pixels; a mirrored image is the
    // same turn of the image flipped upside down.
    double angle = std::atan2(double(e1y), double(e1x)) * 180.0 / 3.14159265358979323846;
    bool mirrored = e1x * e2y - e1y * e2x < 0;
    SDL_FRect dst{(p[1].x + p[3].x - w) / 2, (p[1].y + p[3].y - h) / 2, w, h};
    SDL_Rect src{static_cast<int>(uv[0].x), static_cast<int>(uv[0].y), static_cast<int>(uv[2].x - uv[0].x),
                 static_cast<int>(uv[2].y - uv[0].y)};
    SDL_RendererFlip flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // Blended straight into the window, a turn needs no copy of its own.
    if (turnedDirect(uv, p, col, image)) return true;
    // Else a turn held for a while (a run leans at one angle) is drawn from the store's turned copy.
    if (image) {
        int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
        if (ImageTexture d = textures_.derived(*image, src, iw, ih, flip, angle)) {
            Op op;
            op.kind = Op::Copy;
            op.texture = d.texture;
            op.pixels = d.pixels;
            op.visible = d.visible;
            op.dst = {static_cast<int>(std::lround(dst.x + dst.w / 2 - d.width / 2.0f)),
                      static_cast<int>(std::lround(dst.y + dst.h / 2 - d.height / 2.0f)), d.width, d.height};
            op.colour = col;
            op.clip = currentClip();
            return run(op);
        }
    }
    // Turned with the nearest texels, as the store's turned copies are.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex, &mode);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    flushDirect();
    touch(cornerBox(p));
    bool ok = SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, flip) == 0;
    SDL_RenderFlush(renderer_);  // the mode is read when the copy is carried out
    SDL_SetTextureScaleMode(tex, mode);
    return ok;
}

bool Painter::turnedDirect(const QuadUV& uv, const Vec2 (&p)[4], SDL_Color col, const ImageTexture* image) {
    if (!surface_ || SDL_GetRenderTarget(renderer_) || !image || !image->still || !image->pixels) return false;
    const SDL_Surface* src = image->pixels;
    blend::Mode mode = blend::Mode::Blend;
    if (!sourceBlends(src, surface_->format, col, mode)) return false;
    // Window point P = p0 + s e1 + t e2 shows texel uv0 + s (uv1 - uv0) + t (uv3 - uv0).
    double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    double det = e1x * e2y - e1y * e2x;
    if (!(std::fabs(det) > 1e-6)) return false;
    double du1 = uv[1].x - uv[0].x, du2 = uv[3].x - uv[0].x, dv1 = uv[1].y - uv[0].y, dv2 = uv[3].y - uv[0].y;
    blend::Mapping m{};
    m.ux = (du1 * e2y - du2 * e1y) / det;
    m.uy = (du2 * e1x - du1 * e2x) / det;
    m.vx = (dv1 * e2y - dv2 * e1y) / det;
    m.vy = (dv2 * e1x - dv1 * e2x) / det;
    m.u0 = uv[0].x - m.ux * p[0].x - m.uy * p[0].y;
    m.v0 = uv[0].y - m.vx * p[0].x - m.vy * p[0].y;
    m.regionX = static_cast<int>(uv[0].x), m.regionY = static_cast<int>(uv[0].y);
    m.regionW = static_cast<int>(uv[2].x - uv[0].x), m.regionH = static_cast<int>(uv[2].y - uv[0].y);
    if (m.regionX < 0 || m.regionY < 0 || m.regionW <= 0 || m.regionH <= 0 || m.regionX + m.regionW > src->w ||
        m.regionY + m.regionH > src->h)
        return false;
    SDL_Rect box = toRect(cornerBox(p)), clip = currentClip(), bounds{0, 0, surface_->w, surface_->h};
    SDL_Rect inClip{}, shown{};
    if (!SDL_IntersectRect(&box, &clip, &inClip) || !SDL_IntersectRect(&inClip, &bounds, &shown)) return true;
    if (!queue_) queue_ = std::make_unique<blend::Queue>();
    blend::Bytes4 mod{};
    colourBytes(surface_->format, col, mod);
    touch(shown);
    queue_->map(static_cast<Uint8*>(surface_->pixels), surface_->pitch, shown.x, shown.y, shown.w, shown.h,
                static_cast<const Uint8*>(src->pixels), src->pitch, m, mod, mode);
    ++directDrawn_;
    return true;
}

void Painter::drawImage(const DrawState& s, Rect local, const ImageTexture& img, const SDL_Rect& src, bool rotated,
                        Color3B tint) {
    drawTexture(s, local, img.texture, img.width, img.height, uvOfRect(src, rotated), tint, !rotated, &img);
}

void Painter::drawNineSlice(const DrawState& s, Rect local, const ImageTexture& img, const SDL_Rect& src, float l,
                            float t, float r, float b, Color3B tint) {
    if (textures_.isSoftware()) {
        // Insets on whole texels: the pieces are then copies, which the software renderer draws many
        // times faster than the geometry that sub-texel edges need (a seam moves by under a texel).
        l = std::round(l), t = std::round(t), r = std::round(r), b = std::round(b);
    }
    l = std::clamp(l, 0.0f, static_cast<float>(src.w));
    r = std::clamp(r, 0.0f, static_cast<float>(src.w) - l);
    t = std::clamp(t, 0.0f, static_cast<float>(src.h));
    b = std::clamp(b, 0.0f, static_cast<float>(src.h) - t);
    float w = local.size.width, h = local.size.height;
    // Borders keep their size unless the rectangle is smaller than both together.
    float kx = (l + r) > w && (l + r) > 0 ? w / (l + r) : 1;
    float ky = (t + b) > h && (t + b) > 0 ? h / (t + b) : 1;
    float sx[4] = {float(src.x), src.x + l, src.x + src.w - r, float(src.x + src.w)};
    float sy[4] = {float(src.y), src.y + t, src.y + src.h - b, float(src.y + src.h)};
    float dx[4] = {local.getMinX(), local.getMinX() + l * kx, local.getMaxX() - r * kx, local.getMaxX()};
    float dy[4] = {local.getMaxY(), local.getMaxY() - t * ky, local.getMinY() + b * ky, local.getMinY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float cw = dx[col + 1] - dx[col], ch = dy[row] - dy[row + 1];
            float sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            if (cw <= 0 || ch <= 0 || sw <= 0 || sh <= 0) continue;
            QuadUV uv{SDL_FPoint{sx[col], sy[row]}, SDL_FPoint{sx[col + 1], sy[row]},
                      SDL_FPoint{sx[col + 1], sy[row + 1]}, SDL_FPoint{sx[col], sy[row + 1]}};
            drawTexture(s, Rect(dx[col], dy[row + 1], cw, ch), img.texture, img.width, img.height, uv, tint,
                        // Sub-pixel source edges go through geometry, whole pixels through copies.
                        std::floor(sx[col]) == sx[col] && std::floor(sy[row]) == sy[row] && std::floor(sw) == sw &&
                            std::floor(sh) == sh,
                        &img);
        }
    }
}

Size Painter::drawText(const DrawState& s, Rect local, const std::string& str, float fontSize, Color3B colour,
                       TextAlign h, VAlign v, float wrapWidth, const std::string& fontFile) {
    if (str.empty() || fontSize <= 0) return {};
    // Rasterised at the window's scale so that text stays sharp in a large window.
    TextStyle style;
    style.pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * scale_)));
    style.wrapWidth = wrapWidth > 0 ? static_cast<int>(std::lround(wrapWidth * scale_)) : 0;
    style.align = h;
    style.fontFile = fontFile;
    TextTexture tex = text_.texture(renderer_, str, style);
    if (!tex.texture) return {};
    float k = static_cast<float>(style.pixelSize) / fontSize;
    float tw = tex.width / k, th = tex.height / k;
    float x = local.getMinX();
    if (h == TextAlign::Center) x = local.getMidX() - tw / 2;
    if (h == TextAlign::Right) x = local.getMaxX() - tw;
    float y = local.getMinY() + (local.size.height - th) / 2;
    if (v == VAlign::Top) y = local.getMaxY() - th;
    if (v == VAlign::Bottom) y = local.getMinY();
    // Not still: the cache lets text go, so its texture is never kept in the frame's start.
    ImageTexture asImage{tex.texture, tex.width, tex.height, false, tex.pixels, tex.visible};
    drawTexture(s, Rect(x, y, tw, th), tex.texture, tex.width, tex.height,
                uvOfRect(SDL_Rect{0, 0, tex.width, tex.height}), colour, true, &asImage);
    return {tw, th};
}

void Painter::placeholder(const DrawState& s, Node& node, const std::string& label) {
    Size sz = node.getContentSize();
    Rect r(0, 0, sz.width, sz.height);
    if (sz.width <= 0 || sz.height <= 0) {
        Vec2 ap = node.getAnchorPointInPoints();
        r = Rect(ap.x - kSizelessBox / 2, ap.y - kSizelessBox / 2, kSizelessBox, kSizelessBox);
    }
    fillRect(s, r, kPlaceholderFill);
    outlineRect(s, r, kPlaceholderFrame);
    // The name is drawn at the window's text scale whatever the node's own scale (a stretched button
    // frame), turned with the node, inside the box.
    const AffineTransform& t = s.toPixel;
    float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    if (sx <= 0 || sy <= 0) return;
    float bw = r.size.width * sx / scale_, bh = r.size.height * sy / scale_;
    if (label.empty() || bw < 8 || bh < 8) return;
    Vec2 centre = t.apply({r.getMidX(), r.getMidY()});
    float ux = t.a / sx, uy = t.b / sx;
    DrawState ts = s;
    ts.toPixel = {scale_ * ux, scale_ * uy, scale_ * uy, -scale_ * ux, centre.x, centre.y};
    Rect tb(-bw / 2, -bh / 2, bw, bh);
    bool upright = axisAligned(ts.toPixel);
    bool clip = upright && pushClip(ts, Rect(tb.origin.x + 2, tb.origin.y + 1, bw - 4, bh - 2));
    if (upright && !clip) return;
    // A name wider than the box shows its last path part, broken into lines of the box's width.
    std::string shown = label;
    TextStyle probe;
    probe.pixelSize = std::max(4, static_cast<int>(std::lround(kPlaceholderFontSize * scale_)));
    float wrap = 0;
    if (text_.measure(shown, probe).width > (bw - 4) * scale_) {
        if (auto slash = shown.find_last_of('/'); slash != std::string::npos && slash + 1 < shown.size())
            shown = shown.substr(slash + 1);
        if (text_.measure(shown, probe).width > (bw - 4) * scale_) wrap = std::max(8.0f, bw - 4);
    }
    drawText(ts, tb, shown, kPlaceholderFontSize, kPlaceholderText, TextAlign::Center, VAlign::Center, wrap);
    if (clip) popClip();
}

}  // namespace host::sdl
