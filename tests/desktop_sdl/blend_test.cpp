// The pixel blender of the software renderer: its vector loops do what one pixel at a time does, and
// both do what SDL's own blitters and fills do, to the last bit, so that a window drawn by either
// looks the same.
#ifdef CLIENT_HAVE_SDL
#include "host/render/sdl/SdlBlend.h"
#include "host/render/sdl/SdlTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

namespace blend = host::sdl::blend;
using blend::Mode;

// Rows of 32-bit pixels with spare bytes at each row's end, which nothing may touch.
struct Block {
    int w, h, pitch;
    std::vector<std::uint8_t> bytes;
    Block(int width, int height, std::uint32_t seed) : w(width), h(height), pitch(width * 4 + 12) {
        bytes.resize(static_cast<std::size_t>(pitch) * h);
        std::mt19937 rng(seed);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        // Runs of clear and of opaque pixels, which the loops take short cuts over.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t& a = bytes[static_cast<std::size_t>(y) * pitch + x * 4 + 3];
                if ((x / 8 + y) % 5 == 0) a = 0;
                if ((x / 8 + y) % 5 == 1) a = 255;
            }
    }
    std::uint8_t* data() { return bytes.data(); }
};

struct Mods {
    const char* name;
    blend::Bytes4 mod;
};
const Mods kMods[] = {
    {"none", {255, 255, 255, 255}},
    {"tinted", {200, 90, 17, 255}},
    {"faded", {255, 255, 255, 128}},
    {"tinted and faded", {0, 255, 128, 40}},
};

// Each path this processor has, the fastest again at the end.
class EachPath {
public:
    ~EachPath() { blend::usePath(fastest_); }
    template <class F>
    void run(F test) {
        for (const char* p : {"portable", "sse2", "avx2"}) {
            if (!blend::usePath(p)) continue;
            SCOPED_TRACE(p);
            test();
        }
    }

private:
    std::string fastest_ = blend::path();
};

TEST(Blend, VectorLoopsDoWhatOnePixelAtATimeDoes) {
    EachPath paths;
    paths.run([] {
        // Widths around the vector groups of four and eight pixels.
        for (int w : {1, 3, 4, 7, 8, 9, 16, 31, 33, 100}) {
            for (const Mods& m : kMods) {
                for (Mode mode : {Mode::Blend, Mode::Replace}) {
                    SCOPED_TRACE(std::to_string(w) + " wide, " + m.name +
                                 (mode == Mode::Blend ? ", blend" : ", replace"));
                    Block src(w, 5, 1), fast(w, 5, 2), slow(w, 5, 2);
                    blend::copy(fast.data(), fast.pitch, src.data(), src.pitch, w, 5, m.mod, mode);
                    blend::copyOnePixelAtATime(slow.data(), slow.pitch, src.data(), src.pitch, w, 5, m.mod, mode);
                    EXPECT_EQ(fast.bytes, slow.bytes);
                }
                SCOPED_TRACE(std::to_string(w) + " wide fill, " + m.name);
                Block fast(w, 5, 3), slow(w, 5, 3);
                blend::fill(fast.data(), fast.pitch, w, 5, m.mod, Mode::Blend);
                blend::fillOnePixelAtATime(slow.data(), slow.pitch, w, 5, m.mod);
                EXPECT_EQ(fast.bytes, slow.bytes);
            }
        }
    });
}

// The queue shares a target's rows out among its helpers, yet every pixel sees its blends in the
// order given, as one thread would draw them: overlapping copies, fills and mappings, batches handed
// over while more is given, batches small enough for the caller alone, frames with a rest between.
TEST(Blend, AQueueOfHelpersDrawsWhatOneThreadDraws) {
    constexpr int kW = 640, kH = 480;
    Block shared(kW, kH, 7), alone(kW, kH, 7), source(kW, kH, 8);
    blend::Queue queue(3);
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto at = [](Block& b, int x, int y) { return b.data() + static_cast<std::ptrdiff_t>(y) * b.pitch + x * 4; };
    std::size_t handedOver = 0;
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i < 120; ++i) {
            // Mostly small blocks, now and then one of most of the target.
            const bool large = i % 15 == 0;
            const int w = large ? pick(400, kW) : pick(1, 120), h = large ? pick(300, kH) : pick(1, 90);
            const int x = pick(0, kW - w), y = pick(0, kH - h);
            const blend::Bytes4 mod = kMods[i % 4].mod;
            const Mode mode = i % 3 == 0 ? Mode::Replace : Mode::Blend;
            switch (i % 5) {
                case 0: {
                    queue.fill(at(shared, x, y), shared.pitch, y, w, h, mod, mode);
                    blend::fill(at(alone, x, y), alone.pitch, w, h, mod, mode);
                    break;
                }
                case 1: {
                    // Turned a quarter and halved: texel (u, v) = (Y / 2, (kW - X) / 2).
                    const blend::Mapping m{0, 0, 0.5, kW / 2.0, -0.5, 0, 0, 0, kW / 2, kH / 2};
                    queue.map(shared.data(), shared.pitch, x, y, w, h, source.data(), source.pitch, m, mod, mode);
                    blend::mapped(alone.data(), alone.pitch, x, y, w, h, source.data(), source.pitch, m, mod, mode);
                    break;
                }
                default: {
                    const int sx = pick(0, kW - w), sy = pick(0, kH - h);
                    queue.copy(at(shared, x, y), shared.pitch, y, at(source, sx, sy), source.pitch, w, h, mod, mode);
                    blend::copy(at(alone, x, y), alone.pitch, at(source, sx, sy), source.pitch, w, h, mod, mode);
                }
            }
            handedOver += queue.helping();
            if (i % 40 == 39) queue.run();  // the target is read, as before SDL draws into it
        }
        queue.rest();
        ASSERT_EQ(shared.bytes, alone.bytes) << "frame " << frame;
    }
    EXPECT_GT(handedOver, 0u) << "the helpers never took a batch while more was given";
}

// A region drawn turned a quarter, mirrored or stretched lands texel for texel where the mapping puts
// it, and nothing outside it is touched; blended, each pixel is its texel blended as a copy blends it.
TEST(Blend, AMappedRegionShowsTheNearestTexelWhereItLies) {
    // 4 x 3 texels of a 6 x 5 source, each texel's first byte its number 1..12, translucent.
    std::vector<std::uint8_t> src(6 * 5 * 4, 0);
    auto texel = [&](int u, int v) { return &src[static_cast<std::size_t>((v + 1) * 6 + u + 1) * 4]; };
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 4; ++u) {
            std::uint8_t* t = texel(u, v);
            t[0] = static_cast<std::uint8_t>(1 + u + 4 * v), t[1] = static_cast<std::uint8_t>(200 - 13 * u);
            t[2] = static_cast<std::uint8_t>(70 * v), t[3] = static_cast<std::uint8_t>(255 - 20 * (u + 4 * v));
        }
    struct Case {
        const char* what;
        blend::Mapping m;             // target pixel centre (X, Y) to source texel
        int (*expect)(int x, int y);  // the texel number at target pixel (x, y), 0 none
    };
    const Case cases[] = {
        // Turned a quarter clockwise at target (10, 20): target (10 + 2 - v, 20 + u) shows (u, v).
        {"turned",
         {1 - 20, 0, 1, 2 + 12, -1, 0, 1, 1, 4, 3},
         [](int x, int y) {
             int u = y - 20, v = 12 - x;
             return u >= 0 && u < 4 && v >= 0 && v < 3 ? 1 + u + 4 * v : 0;
         }},
        // Mirrored left to right at target (10, 20).
        {"mirrored",
         {1 + 14, -1, 0, 1 - 20, 0, 1, 1, 1, 4, 3},
         [](int x, int y) {
             int u = 13 - x, v = y - 20;
             return u >= 0 && u < 4 && v >= 0 && v < 3 ? 1 + u + 4 * v : 0;
         }},
        // Twice as large at target (10, 20).
        {"stretched",
         {1 - 5, 0.5, 0, 1 - 10, 0, 0.5, 1, 1, 4, 3},
         [](int x, int y) {
             int u = (x - 10) / 2, v = (y - 20) / 2;
             return x >= 10 && y >= 20 && u < 4 && v < 3 ? 1 + u + 4 * v : 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block target(32, 32, 9);
        std::vector<std::uint8_t> before = target.bytes;
        blend::mapped(target.data(), target.pitch, 0, 0, 32, 32, src.data(), 6 * 4, c.m, {255, 255, 255, 255},
                      Mode::Replace);
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                std::size_t at = static_cast<std::size_t>(y) * target.pitch + x * 4;
                int want = c.expect(x, y);
                int got = want ? target.bytes[at] : (target.bytes[at] == before[at] ? 0 : -1);
                if (got != want && ++wrong <= 3) ADD_FAILURE() << x << "," << y << ": " << got << ", not " << want;
            }
        EXPECT_EQ(wrong, 0);
        for (const blend::Bytes4& mod : {blend::Bytes4{255, 255, 255, 255}, blend::Bytes4{200, 90, 255, 160}}) {
            Block blended(32, 32, 5), expected = blended;
            blend::mapped(blended.data(), blended.pitch, 0, 0, 32, 32, src.data(), 6 * 4, c.m, mod, Mode::Blend);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if (int n = c.expect(x, y)) {
                        int u = (n - 1) % 4, v = (n - 1) / 4;
                        blend::copyOnePixelAtATime(
                            expected.data() + static_cast<std::size_t>(y) * expected.pitch + x * 4, expected.pitch,
                            texel(u, v), 4, 1, 1, mod, Mode::Blend);
                    }
            EXPECT_EQ(blended.bytes, expected.bytes) << "blended, modulation " << int(mod[0]) << "," << int(mod[3]);
        }
    }
}

// A surface of 32-bit pixels over a block's bytes (the colour bytes of both layouts in one order).
SDL_Surface* surfaceOf(Block& b, Uint32 format) {
    return SDL_CreateRGBSurfaceWithFormatFrom(b.data(), b.w, b.h, 32, b.pitch, format);
}

// The colour bytes in the pixels' order (ARGB8888 and RGB888 keep blue, green, red, then alpha).
blend::Bytes4 inOrder(SDL_Color c) { return {c.b, c.g, c.r, c.a}; }

// The colour bytes alone: SDL leaves the unused byte of a window's pixels as it likes.
void expectSameColours(const Block& sdl, const Block& ours) {
    int wrong = 0;
    for (int y = 0; y < sdl.h; ++y)
        for (int x = 0; x < sdl.w; ++x)
            for (int i = 0; i < 3; ++i) {
                std::size_t at = static_cast<std::size_t>(y) * sdl.pitch + x * 4 + i;
                if (sdl.bytes[at] != ours.bytes[at] && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " byte " << i << ": SDL " << int(sdl.bytes[at])
                                  << ", blender " << int(ours.bytes[at]);
            }
    EXPECT_EQ(wrong, 0);
}

TEST(Blend, CopiesAndFillsAgreeWithSdlToTheLastBit) {
    EachPath paths;
    paths.run([] {
        const SDL_Color mods[] = {{255, 255, 255, 255}, {200, 90, 17, 255}, {255, 255, 255, 128}, {0, 255, 128, 40}};
        for (SDL_Color mod : mods) {
            for (SDL_BlendMode sdlMode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
                SCOPED_TRACE("mod " + std::to_string(mod.r) + "," + std::to_string(mod.g) + "," +
                             std::to_string(mod.b) + "," + std::to_string(mod.a) +
                             (sdlMode == SDL_BLENDMODE_BLEND ? ", blend" : ", none"));
                Block src(67, 19, 4), bySdl(67, 19, 5), byUs(67, 19, 5);
                SDL_Surface* s = surfaceOf(src, SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* d = surfaceOf(bySdl, SDL_PIXELFORMAT_RGB888);
                ASSERT_TRUE(s && d);
                SDL_SetSurfaceBlendMode(s, sdlMode);
                SDL_SetSurfaceColorMod(s, mod.r, mod.g, mod.b);
                SDL_SetSurfaceAlphaMod(s, mod.a);
                ASSERT_EQ(SDL_BlitSurface(s, nullptr, d, nullptr), 0);
                SDL_FreeSurface(s);
                SDL_FreeSurface(d);
                blend::copy(byUs.data(), byUs.pitch, src.data(), src.pitch, 67, 19, inOrder(mod),
                            sdlMode == SDL_BLENDMODE_BLEND ? Mode::Blend : Mode::Replace);
                expectSameColours(bySdl, byUs);
            }
        }
        // A blended fill, as SDL's software renderer fills.
        for (Uint8 alpha : {Uint8(0), Uint8(1), Uint8(77), Uint8(128), Uint8(254), Uint8(255)}) {
            SCOPED_TRACE("fill at alpha " + std::to_string(alpha));
            Block bySdl(41, 9, 6), byUs(41, 9, 6);
            SDL_Surface* d = surfaceOf(bySdl, SDL_PIXELFORMAT_RGB888);
            SDL_Renderer* r = d ? SDL_CreateSoftwareRenderer(d) : nullptr;
            ASSERT_TRUE(r);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, 210, 95, 33, alpha);
            ASSERT_EQ(SDL_RenderFillRect(r, nullptr), 0);
            SDL_RenderFlush(r);
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(d);
            blend::fill(byUs.data(), byUs.pitch, 41, 9, inOrder({210, 95, 33, alpha}), Mode::Blend);
            expectSameColours(bySdl, byUs);
        }
    });
}

// A stretched or mirrored form of an image is made from its texels, not drawn by SDL into a target
// and read back; it is what SDL's software renderer draws for that copy, smoothly scaled, bit for bit.
TEST(Blend, AStretchedOrMirroredFormIsWhatSdlDrawsForIt) {
    Block texels(23, 17, 8);
    SDL_Surface* source = surfaceOf(texels, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(source);
    const SDL_Rect region{3, 2, 15, 11};
    const struct {
        int w, h;
        SDL_RendererFlip flip;
    } cases[] = {
        {15, 11, SDL_FLIP_HORIZONTAL},
        {15, 11, SDL_FLIP_VERTICAL},
        {15, 11, SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)},
        {26, 14, SDL_FLIP_NONE},
        {26, 14, SDL_FLIP_HORIZONTAL},
        {9, 19, SDL_FLIP_VERTICAL},
        {8, 6, SDL_FLIP_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " flip " + std::to_string(int(c.flip)));
        SDL_Surface* made = host::sdl::TextureStore::stretchedCopy(source, region, c.w, c.h, c.flip);
        ASSERT_TRUE(made);
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = drawn ? SDL_CreateSoftwareRenderer(drawn) : nullptr;
        ASSERT_TRUE(r);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, source);
        ASSERT_TRUE(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        ASSERT_EQ(SDL_RenderCopyEx(r, t, &region, nullptr, 0, nullptr, c.flip), 0);
        SDL_RenderFlush(r);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                Uint32 a = static_cast<const Uint32*>(made->pixels)[y * made->pitch / 4 + x];
                Uint32 b = static_cast<const Uint32*>(drawn->pixels)[y * drawn->pitch / 4 + x];
                if (a != b && ++wrong <= 3) ADD_FAILURE() << x << "," << y << ": " << std::hex << a << ", SDL " << b;
            }
        EXPECT_EQ(wrong, 0);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(made);
    }
    SDL_FreeSurface(source);
}

}  // namespace
#endif  // CLIENT_HAVE_SDL
