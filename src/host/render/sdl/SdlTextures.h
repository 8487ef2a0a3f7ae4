// Image textures of the desktop backend: files loaded through SDL2_image once per renderer, with a
// grayscale variant made on demand. A file that cannot be loaded is remembered as missing (and
// reported once), so that its nodes are drawn as placeholders without retrying every frame. Textures
// not drawn for a while are let go once the store holds more than its budget of pixels.
// Images are kept in the pixel layout of the window, so that drawing them converts nothing. Under
// the software renderer, an image drawn again and again at one other size or mirrored is kept in
// that form too (see derived()): a plain copy is several times cheaper there than a stretched or
// mirrored one. There the painter blends the texels of each still image and derived copy straight
// into the window: they are the texture's own (a streaming texture of the software renderer keeps
// its texels where locking it shows them), or, where the renderer does not show them so, a copy kept
// beside the texture.
//
// A texture let go while a frame is drawn may still be read by the blends of that frame, which run on
// the painter's helper threads: it is set aside, told to the release listener, and destroyed only by
// freeReleased(), which the painter calls once the frame's blends are done.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Texture2D.h"

namespace host::sdl {

// Images larger than this on either side are not decoded (a damaged or hostile header would ask for
// gigabytes); they are drawn as placeholders.
inline constexpr int kDefaultMaxImageSide = 8192;
// Bytes of texels kept before textures idle for kTextureIdleFrames are let go (the settings may give
// another budget).
inline constexpr std::size_t kDefaultTextureBudget = std::size_t(32) << 20;
inline constexpr std::uint64_t kTextureIdleFrames = 120;

struct ImageTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool still = false;  // an image file's pixels, which never change (a render texture's do)
    // Under the software renderer, the texels of a still image (the texture's own or a copy beside
    // it; the store frees them with the texture), so that the painter can blend them into the window
    // itself.
    const SDL_Surface* pixels = nullptr;
    // The texels of pixels that are not clear (all of them for an image without alpha): blending
    // leaves the window as it is elsewhere.
    SDL_Rect visible{};
    explicit operator bool() const { return texture != nullptr; }
};

// Frames a stretched or mirrored copy is kept without being drawn, and the bytes all of them may hold.
inline constexpr std::uint64_t kDerivedIdleFrames = 120;
inline constexpr std::size_t kDefaultDerivedBudget = std::size_t(64) << 20;

class TextureStore {
public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    void setRenderer(SDL_Renderer* renderer);

    // The texture of a file name (resolved through FileUtils) or full path; empty when missing.
    ImageTexture get(const std::string& name, bool gray = false);
    // The image of a host texture: its file, or the pixels made for it in memory (render textures).
    ImageTexture get(const TexturePtr& texture, bool gray = false);

    // Render targets of host textures made in memory, made on first use at the texture's size.
    // Null when the renderer cannot draw into textures.
    SDL_Texture* target(const TexturePtr& texture);
    // Frees the targets of host textures that have gone.
    void pruneTargets();
    // Once per frame: prunes targets and, over the budget, frees the textures idle the longest.
    void endFrame();
    // Frees every image texture not drawn since the given frame (a scene switch lets the old scene's
    // images go once the new one has drawn); they load again when asked for.
    void releaseUnusedSince(std::uint64_t frame);
    std::uint64_t frame() const { return frame_; }
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }
    void setMaxImageSide(int pixels) { maxSide_ = pixels; }
    std::size_t bytes() const { return bytes_; }
    bool isMissing(const std::string& name) const;
    // Frees everything at once, set-aside textures included (never while a frame is being drawn).
    void clear();
    std::size_t size() const { return textures_.size(); }
    // Destroys the textures let go since the last call; the frame's blends must be done.
    void freeReleased();
    std::size_t releasedCount() const { return released_.size(); }
    // Whether the painter's texels are the textures' own (no copy beside them).
    bool texelsShared() const { return sharedTexels_; }

    // Grayscale copy of a surface (luma weights 0.299, 0.587, 0.114; alpha kept). Caller frees.
    static SDL_Surface* makeGray(SDL_Surface* source);
    // The smallest rectangle holding every texel of a 32-bit surface whose alpha is not zero; empty
    // when all are clear, the whole surface when it has no alpha.
    static SDL_Rect visibleArea(const SDL_Surface* s);
    // The region src of a 32-bit surface stretched (smoothly, as the renderer's linear scaling) to
    // w x h and mirrored as flip says, in a new surface of its format (caller frees); null when it
    // cannot be made.
    static SDL_Surface* stretchedCopy(const SDL_Surface* source, const SDL_Rect& src, int w, int h,
                                      SDL_RendererFlip flip);

    // Under the software renderer: the region src of a still image stretched to w x h pixels,
    // mirrored as flip says and turned clockwise by angle degrees about its centre, so that drawing it
    // as it is shows what drawing the region so would: an unturned one by stretchedCopy() from the
    // image's texels, a turned one by the renderer itself, at the centre of a larger square-on image
    // that holds all of it. Made the second frame it is asked for, a turn the second frame running (a
    // form asked for once costs nothing extra); empty until then, for other images and renderers, and
    // when it cannot be made. Kept while drawn, within their own budget of bytes.
    ImageTexture derived(const ImageTexture& image, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip,
                         double angle = 0);
    // The unturned form derived() would make from the image's texels, for a frame that draws it before
    // the store keeps it: texels the caller owns (and frees with SDL_FreeSurface), no texture. Null
    // for the forms derived() makes otherwise.
    SDL_Surface* passingForm(const ImageTexture& image, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip) const;
    std::size_t derivedCount() const { return derived_.size(); }
    std::size_t derivedBytes() const { return derivedBytes_; }
    // Told of every image texture and derived copy just before it is destroyed.
    void setReleaseListener(std::function<void(SDL_Texture*)> listener) { onRelease_ = std::move(listener); }
    bool isSoftware() const { return software_; }
    void setDerivedBudget(std::size_t bytes) { derivedBudget_ = bytes; }

private:
    ImageTexture load(const std::string& name, bool gray);
    // Sets an image texture or derived copy aside for freeReleased().
    void release(const ImageTexture& image);
    static void destroyNow(const ImageTexture& image);
    // A still texture of the window's layout holding the texels (which it takes, and frees), with
    // their view for the painter; empty when it cannot be made.
    ImageTexture adopt(SDL_Surface* texels);
    // Whether a streaming texture of this renderer keeps its texels where locking it shows them.
    bool locksShowTexels() const;
    // Destroys an image texture and every copy derived from it.
    void destroy(const ImageTexture& image);
    void pruneDerived();

    struct Entry {
        ImageTexture image;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, Entry> textures_;  // key: name, plus "\x1fgray" for gray
    std::size_t bytes_ = 0;
    std::size_t budget_ = kDefaultTextureBudget;
    int maxSide_ = kDefaultMaxImageSide;
    std::uint64_t frame_ = 0;
    struct Target {
        std::weak_ptr<Texture2D> owner;
        ImageTexture image;
    };
    std::unordered_map<const Texture2D*, Target> targets_;

    // Whether an unturned form of the image is stretched from its own texels.
    bool formFromTexels(const ImageTexture& image, int w, int h) const;
    // Pixel layouts of the window's kind, with and without alpha (0: as loaded).
    Uint32 alphaFormat_ = 0, opaqueFormat_ = 0;
    bool software_ = false;
    bool sharedTexels_ = false;  // software: still images are streaming textures read in place
    std::vector<ImageTexture> released_;
    std::size_t untrimmed_ = 0;  // bytes freed or decoded since the allocator last handed pages back
    struct DerivedKey {
        SDL_Texture* source;
        int x, y, w, h, outW, outH, flip;
        double angle;
        bool operator==(const DerivedKey&) const = default;
    };
    struct DerivedHash {
        std::size_t operator()(const DerivedKey& k) const;
    };
    struct Derived {
        ImageTexture image;  // empty: asked for once, not made yet
        std::uint64_t lastUsed = 0;
        bool failed = false;
    };
    std::unordered_map<DerivedKey, Derived, DerivedHash> derived_;
    std::size_t derivedBytes_ = 0;
    std::size_t derivedBudget_ = kDefaultDerivedBudget;
    std::function<void(SDL_Texture*)> onRelease_;
};

}  // namespace host::sdl
