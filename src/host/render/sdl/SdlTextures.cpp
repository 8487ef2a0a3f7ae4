#include "host/render/sdl/SdlTextures.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/FileUtils.h"
#include "host/HostLog.h"

namespace host::sdl {

TextureStore::~TextureStore() { clear(); }

void TextureStore::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    clear();
    renderer_ = renderer;
    alphaFormat_ = opaqueFormat_ = 0;
    software_ = false;
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The window's own layout, and the same with alpha: blending one into the other converts nothing.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    Uint32 native = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (native == SDL_PIXELFORMAT_UNKNOWN || !SDL_PixelFormatEnumToMasks(native, &bpp, &r, &g, &b, &a) || bpp != 32)
        return;
    Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
    auto supported = [&](Uint32 f) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == f) return true;
        return false;
    };
    if (withAlpha != SDL_PIXELFORMAT_UNKNOWN && supported(withAlpha)) alphaFormat_ = withAlpha;
    if (!SDL_ISPIXELFORMAT_ALPHA(native) && supported(native)) opaqueFormat_ = native;
    sharedTexels_ = software_ && alphaFormat_ && locksShowTexels();
}

bool TextureStore::locksShowTexels() const {
    // Written through one lock, read back through the next at the same place: then the lock shows
    // the texture's own texels, which stay while it lives.
    constexpr int kSide = 4;
    SDL_Texture* t = SDL_CreateTexture(renderer_, alphaFormat_, SDL_TEXTUREACCESS_STREAMING, kSide, kSide);
    if (!t) return false;
    void* first = nullptr;
    void* second = nullptr;
    int pitch = 0, pitch2 = 0;
    bool same = false;
    if (SDL_LockTexture(t, nullptr, &first, &pitch) == 0) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(first) + y * pitch)[x] =
                    0x01020304u * Uint32(y * kSide + x + 1);
        SDL_UnlockTexture(t);
        if (SDL_LockTexture(t, nullptr, &second, &pitch2) == 0) {
            same = second == first && pitch2 == pitch;
            for (int y = 0; y < kSide && same; ++y)
                for (int x = 0; x < kSide && same; ++x)
                    same = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(second) + y * pitch)[x] ==
                           0x01020304u * Uint32(y * kSide + x + 1);
            SDL_UnlockTexture(t);
        }
    }
    SDL_DestroyTexture(t);
    return same;
}

ImageTexture TextureStore::adopt(SDL_Surface* texels) {
    ImageTexture out;
    const int w = texels->w, h = texels->h;
    const Uint32 format = texels->format->format;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* at = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &at, &pitch) == 0) {
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(at) + static_cast<std::ptrdiff_t>(y) * pitch,
                        static_cast<const Uint8*>(texels->pixels) + static_cast<std::ptrdiff_t>(y) * texels->pitch,
                        row);
        SDL_UnlockTexture(t);
        // A view of the texture's texels that does not own them.
        if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(at, w, h, 32, pitch, format)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            out = {t, w, h, true, view, visibleArea(view)};
            t = nullptr;
        }
    }
    if (t) SDL_DestroyTexture(t);
    SDL_FreeSurface(texels);
    return out;
}

namespace {

constexpr std::uintmax_t kMaxImageFileBytes = std::uintmax_t(256) << 20;

std::size_t bytesOf(const ImageTexture& t) {
    return t.texture ? static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4 : 0;
}

// Bytes of an image file; false when it cannot be read or is too large to be an image at all.
bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxImageFileBytes) return false;
    std::ifstream f(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

void TextureStore::release(const ImageTexture& image) {
    if (onRelease_) onRelease_(image.texture);
    released_.push_back(image);
}

void TextureStore::destroyNow(const ImageTexture& image) {
    SDL_DestroyTexture(image.texture);
    // The store made the texels (or their view) and is their only owner.
    SDL_FreeSurface(const_cast<SDL_Surface*>(image.pixels));
}

void TextureStore::freeReleased() {
    for (const ImageTexture& image : released_) {
        untrimmed_ += bytesOf(image);
        destroyNow(image);
    }
    released_.clear();
#ifdef __GLIBC__
    // The allocator keeps freed texels and decoding buffers for reuse, scattered through its heap,
    // where the resident memory still counts them: once enough has been freed, in one frame or over
    // several, the free pages go back.
    constexpr std::size_t kTrimBytes = std::size_t(4) << 20;
    if (untrimmed_ >= kTrimBytes) {
        malloc_trim(0);
        untrimmed_ = 0;
    }
#endif
}

void TextureStore::clear() {
    for (auto& [k, d] : derived_)
        if (d.image.texture) release(d.image);
    derived_.clear();
    derivedBytes_ = 0;
    for (auto& [k, e] : textures_)
        if (e.image.texture) release(e.image);
    textures_.clear();
    bytes_ = 0;
    freeReleased();
    for (auto& [k, t] : targets_)
        if (t.image.texture) SDL_DestroyTexture(t.image.texture);
    targets_.clear();
}

ImageTexture TextureStore::get(const TexturePtr& texture, bool gray) {
    if (!texture) return {};
    if (!texture->getPath().empty()) return get(texture->getPath(), gray);
    auto it = targets_.find(texture.get());
    if (it == targets_.end() || it->second.owner.lock() != texture) return {};
    return it->second.image;
}

SDL_Texture* TextureStore::target(const TexturePtr& texture) {
    if (!texture || !renderer_ || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return nullptr;
    auto it = targets_.find(texture.get());
    if (it != targets_.end()) {
        if (it->second.owner.lock() == texture) return it->second.image.texture;
        // A texture gone and another made at the same address.
        if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
        targets_.erase(it);
    }
    if (!SDL_RenderTargetSupported(renderer_)) {
        warnOnce("render textures are not supported by this renderer");
        return nullptr;
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        warnOnce(std::string("render texture cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Starts transparent.
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, old);
    targets_[texture.get()] = {texture, {t, w, h}};
    return t;
}

void TextureStore::pruneTargets() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureStore::destroy(const ImageTexture& image) {
    for (auto it = derived_.begin(); it != derived_.end();) {
        if (it->first.source == image.texture) {
            if (it->second.image.texture) {
                derivedBytes_ -= bytesOf(it->second.image);
                release(it->second.image);
            }
            it = derived_.erase(it);
        } else {
            ++it;
        }
    }
    release(image);
}

void TextureStore::pruneDerived() {
    // Looked over now and then: the idle limit is long and the list can be long.
    constexpr std::uint64_t kEvery = 16;
    if (frame_ % kEvery != 0 && derivedBytes_ <= derivedBudget_) return;
    for (auto it = derived_.begin(); it != derived_.end();) {
        const Derived& d = it->second;
        bool idle = frame_ - d.lastUsed > kDerivedIdleFrames;
        if (idle) {
            if (d.image.texture) {
                derivedBytes_ -= bytesOf(d.image);
                release(d.image);
            }
            it = derived_.erase(it);
        } else {
            ++it;
        }
    }
    if (derivedBytes_ <= derivedBudget_) return;
    std::vector<std::pair<std::uint64_t, DerivedKey>> made;
    for (const auto& [k, d] : derived_)
        if (d.image.texture) made.emplace_back(d.lastUsed, k);
    std::sort(made.begin(), made.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [used, k] : made) {
        if (derivedBytes_ <= derivedBudget_) break;
        auto it = derived_.find(k);
        derivedBytes_ -= bytesOf(it->second.image);
        release(it->second.image);
        derived_.erase(it);
    }
}

std::size_t TextureStore::DerivedHash::operator()(const DerivedKey& k) const {
    std::size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH, k.flip}) h = h * 1000003u ^ std::hash<int>()(v);
    h = h * 1000003u ^ std::hash<double>()(k.angle);
    return h;
}

SDL_Surface* TextureStore::stretchedCopy(const SDL_Surface* source, const SDL_Rect& src, int w, int h,
                                         SDL_RendererFlip flip) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
    if (!out) return nullptr;
    SDL_Rect from = src, to{0, 0, w, h};
    if (w == src.w && h == src.h) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch,
                        static_cast<const Uint8*>(source->pixels) +
                            static_cast<std::ptrdiff_t>(src.y + y) * source->pitch +
                            static_cast<std::ptrdiff_t>(src.x) * 4,
                        static_cast<std::size_t>(w) * 4);
    } else if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(source), &from, out, &to) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    auto* rows = static_cast<Uint8*>(out->pixels);
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * out->pitch);
            std::reverse(row, row + w);
        }
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(rows + static_cast<std::ptrdiff_t>(y) * out->pitch,
                             rows + static_cast<std::ptrdiff_t>(y) * out->pitch + static_cast<std::ptrdiff_t>(w) * 4,
                             rows + static_cast<std::ptrdiff_t>(h - 1 - y) * out->pitch);
    return out;
}

bool TextureStore::formFromTexels(const ImageTexture& image, int w, int h) const {
    constexpr int kMaxSide = 4096;
    return software_ && image.still && image.texture && image.pixels && image.pixels->format->format == alphaFormat_ &&
           alphaFormat_ && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

SDL_Surface* TextureStore::passingForm(const ImageTexture& image, const SDL_Rect& src, int w, int h,
                                       SDL_RendererFlip flip) const {
    if (!formFromTexels(image, w, h) || src.w <= 0 || src.h <= 0) return nullptr;
    return stretchedCopy(image.pixels, src, w, h, flip);
}

ImageTexture TextureStore::derived(const ImageTexture& image, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip,
                                   double angle) {
    if (!software_ || !image.still || !image.texture || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return {};
    // Larger than a window would need: drawn the ordinary way.
    constexpr int kMaxSide = 4096;
    if (w > kMaxSide || h > kMaxSide || !alphaFormat_ || !std::isfinite(angle)) return {};
    // A turned copy is made on a square-on rectangle holding all of it, the turned image at its centre.
    int outW = w, outH = h;
    if (angle != 0) {
        double a = angle * 3.14159265358979323846 / 180.0, c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
        outW = static_cast<int>(std::ceil(w * c + h * sn)) + 2;
        outH = static_cast<int>(std::ceil(w * sn + h * c)) + 2;
    }
    DerivedKey key{image.texture, src.x, src.y, src.w, src.h, w, h, static_cast<int>(flip), angle};
    auto [it, fresh] = derived_.try_emplace(key);
    Derived& d = it->second;
    std::uint64_t before = d.lastUsed;
    d.lastUsed = frame_;
    if (fresh || d.image.texture || d.failed || before == frame_) return d.image;
    // A turn is kept only when it is held (asked for in the frame before too): a passing turn, as a
    // lunge's, seldom comes again before it would be let go.
    if (angle != 0 && before + 1 != frame_) return d.image;
    // Asked for again in a later frame: made now, by the renderer's own stretching, mirroring and
    // turning. One that cannot be made is not tried again until it has been idle.
    d.failed = true;
    auto made = [&](SDL_Texture* texture, SDL_Surface* pixels) {
        // Where the texture's own texels can be read, they are the only copy.
        if (pixels && sharedTexels_) {
            if (ImageTexture own = adopt(pixels)) {
                SDL_DestroyTexture(texture);
                texture = own.texture;
                pixels = const_cast<SDL_Surface*>(own.pixels);
            } else {
                pixels = nullptr;
            }
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        d.failed = false;
        d.image = {texture, outW, outH, false, pixels, pixels ? visibleArea(pixels) : SDL_Rect{}};
        derivedBytes_ += bytesOf(d.image);
        return d.image;
    };
    // Unturned: stretched and mirrored from the image's own texels, as the renderer would, without
    // drawing into a target and reading it back.
    if (angle == 0 && formFromTexels(image, w, h)) {
        if (SDL_Surface* px = stretchedCopy(image.pixels, src, w, h, flip)) {
            if (sharedTexels_) {
                if (ImageTexture own = adopt(px)) {
                    d.failed = false;
                    d.image = own;
                    d.image.still = false;
                    derivedBytes_ += bytesOf(d.image);
                    return d.image;
                }
                return {};
            }
            SDL_Texture* st = SDL_CreateTexture(renderer_, alphaFormat_, SDL_TEXTUREACCESS_STATIC, outW, outH);
            if (st && SDL_UpdateTexture(st, nullptr, px->pixels, px->pitch) == 0) return made(st, px);
            if (st) SDL_DestroyTexture(st);
            SDL_FreeSurface(px);
        }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, alphaFormat_, SDL_TEXTUREACCESS_TARGET, outW, outH);
    if (!t) return {};
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{}, viewport{};
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderGetViewport(renderer_, &viewport);
    bool ok = SDL_SetRenderTarget(renderer_, t) == 0;
    SDL_Surface* pixels = nullptr;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureColorMod(image.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(image.texture, 255);
        // Copied as it is, alpha included: blending onto the clear target would darken the edges.
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
        // A turn takes the nearest texels: the software renderer's smooth turn costs several times
        // more, and a fighter's lunge asks for many turns.
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(image.texture, &mode);
        if (angle != 0) SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeNearest);
        SDL_Rect out{(outW - w) / 2, (outH - h) / 2, w, h};
        ok = (flip == SDL_FLIP_NONE && angle == 0
                  ? SDL_RenderCopy(renderer_, image.texture, &src, &out)
                  : SDL_RenderCopyEx(renderer_, image.texture, &src, &out, angle, nullptr, flip)) == 0;
        SDL_RenderFlush(renderer_);  // the modes are read when the copy is carried out
        SDL_SetTextureScaleMode(image.texture, mode);
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        // Its texels kept beside it, as the source image's are.
        if (ok && image.pixels) {
            pixels = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, alphaFormat_);
            if (pixels && SDL_RenderReadPixels(renderer_, nullptr, alphaFormat_, pixels->pixels, pixels->pitch) != 0) {
                SDL_FreeSurface(pixels);
                pixels = nullptr;
            }
        }
    }
    SDL_SetRenderTarget(renderer_, old);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(t);
        SDL_FreeSurface(pixels);
        return {};
    }
    return made(t, pixels);
}

void TextureStore::endFrame() {
    ++frame_;
    pruneTargets();
    pruneDerived();
    if (bytes_ <= budget_) return;
    std::vector<std::pair<std::uint64_t, std::string>> idle;
    for (const auto& [k, e] : textures_)
        if (e.image.texture && frame_ - e.lastUsed > kTextureIdleFrames) idle.emplace_back(e.lastUsed, k);
    std::sort(idle.begin(), idle.end());
    for (const auto& [used, k] : idle) {
        if (bytes_ <= budget_) break;
        auto it = textures_.find(k);
        bytes_ -= bytesOf(it->second.image);
        destroy(it->second.image);
        textures_.erase(it);
    }
}

void TextureStore::releaseUnusedSince(std::uint64_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Missing files stay remembered: they hold no texels and are not retried.
        if (it->second.image.texture && it->second.lastUsed < frame) {
            bytes_ -= bytesOf(it->second.image);
            destroy(it->second.image);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureStore::isMissing(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && !it->second.image.texture;
}

SDL_Rect TextureStore::visibleArea(const SDL_Surface* s) {
    if (!s || !s->pixels || s->format->BytesPerPixel != 4) return {};
    if (s->format->Amask == 0) return {0, 0, s->w, s->h};
    const Uint32 amask = s->format->Amask;
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int first = 0;
        while (first < s->w && (row[first] & amask) == 0) ++first;
        if (first == s->w) continue;
        int last = s->w - 1;
        while ((row[last] & amask) == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = y;
    }
    return x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Surface* TextureStore::makeGray(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            auto l = static_cast<Uint8>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

ImageTexture TextureStore::get(const std::string& name, bool gray) {
    if (name.empty() || !renderer_) return {};
    // Asked for by every drawing: the name itself is the key of a colour image, not a copy of it.
    std::string grayKey;
    if (gray) grayKey = name + "\x1fgray";
    const std::string& key = gray ? grayKey : name;
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    ImageTexture t = load(name, gray);
    textures_[key] = {t, frame_};
    bytes_ += bytesOf(t);
    untrimmed_ += bytesOf(t);  // its decoding's temporaries have been freed
    return t;
}

ImageTexture TextureStore::load(const std::string& name, bool gray) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // A missing image was reported by the texture cache when its node asked for it.
    if (path.empty()) return {};
    std::string bytes;
    if (!readFile(path, bytes)) {
        warnOnce("image cannot be read, drawn as a placeholder: " + name);
        return {};
    }
    // The header is checked before decoding: the decoder would allocate whatever it claims.
    if (int w = 0, h = 0; readImageSize(bytes, w, h) && (w > maxSide_ || h > maxSide_)) {
        warnOnce("image too large (" + std::to_string(w) + "x" + std::to_string(h) +
                 "), drawn as a placeholder: " + name);
        return {};
    }
    std::string ext = std::filesystem::path(path).extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    SDL_Surface* s = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, ext.c_str());
    if (!s) {
        warnOnce("image cannot be read, drawn as a placeholder: " + name + ": " + IMG_GetError());
        return {};
    }
    ImageTexture t;
    SDL_Surface* use = gray ? makeGray(s) : s;
    if (use) {
        // In the window's layout (a key colour or a palette counts as alpha).
        Uint32 f = use->format->format;
        bool alpha = SDL_ISPIXELFORMAT_ALPHA(f) || SDL_ISPIXELFORMAT_INDEXED(f) || SDL_HasColorKey(use);
        Uint32 want = alpha ? alphaFormat_ : opaqueFormat_;
        if (want && want != f) {
            if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(use, want, 0)) {
                if (use != s) SDL_FreeSurface(use);
                use = converted;
            }
        }
        if (sharedTexels_ && want && use->format->format == want) {
            // Under the software renderer the texture's own texels are the painter's.
            if (use == s) s = nullptr;
            t = adopt(use);
            use = nullptr;
        } else {
            t.texture = SDL_CreateTextureFromSurface(renderer_, use);
            t.width = use->w;
            t.height = use->h;
            t.still = true;
            // Under the software renderer the texels stay, in the window's layout, for the painter.
            if (t.texture && software_ && use->format->format == want) {
                t.pixels = use;
                t.visible = visibleArea(use);
                if (use == s) s = nullptr;
                use = nullptr;
            }
        }
    }
    if (use && use != s) SDL_FreeSurface(use);
    SDL_FreeSurface(s);
    if (!t.texture) {
        warnOnce("image cannot be made a texture: " + name + ": " + SDL_GetError());
        SDL_FreeSurface(const_cast<SDL_Surface*>(t.pixels));
        return {};
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace host::sdl
