// Frame time of the desktop backend: a 2,000-node scene (image sprites, placeholders for missing
// art, colour layers, labels, turned sprites) drawn in a private X server, one frame (tick, draw,
// present) per iteration, both ways: /software through SDL's software renderer and the painter's
// blending, /gpu through SDL's accelerated renderer (on the server's OpenGL). And the frame limit: the desktop run loop
// at --fps 10 and 60 over one second of that scene, its frames a second and the share of a core it
// takes (processor time over real time).
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/desktop_sdl/sdl_boot.h"
#include "bench_support.h"
#include "host/Director.h"
#include "host/Label.h"
#include "host/LayerColor.h"
#include "host/Sprite.h"
#include "host/render/sdl/SdlBackend.h"

namespace {

constexpr int kNodes = 2000;

// A 32x32 image in four colours.
bool writeImage(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = x < 16 ? 230 : 40, p[1] = y < 16 ? 200 : 60, p[2] = 120, p[3] = 255;
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// 2,000 nodes in a grid over the design area: 600 image sprites, 400 placeholders, 500 colour
// layers, 250 labels, 250 turned and scaled image sprites.
host::ScenePtr buildScene(const std::string& image) {
    auto scene = host::Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        int column = i % 50, row = i / 50;
        float x = 12 + column * 22.5f, y = 12 + row * 15.5f;
        host::NodePtr n;
        int k = i % 8;
        if (k < 2 || (k == 2 && i % 16 == 2)) {
            n = host::Sprite::create(image);
        } else if (k == 3 || (k == 2 && i % 16 != 2)) {
            n = host::Sprite::create("Image/Bench/missing_" + std::to_string(i % 40) + ".png");
            n->setScale(0.4f);
        } else if (k == 4 || k == 5) {
            n = host::LayerColor::create({static_cast<std::uint8_t>(i % 255), 90, 160, 200}, 20, 14);
        } else if (k == 6) {
            n = host::Label::createWithTTF(std::to_string(i % 100) + "级", "", 12);
        } else {
            n = host::Sprite::create(image);
            n->setRotation(static_cast<float>(i % 360));
            n->setScale(0.6f);
        }
        n->setPosition(x, y);
        scene->addChild(n, i % 3);
    }
    return scene;
}

// The 2,000-node scene running on a desktop window in the private X server, warmed up; the window and
// the temporary directory go when it does. backend is null, and the benchmark skipped, when any step
// fails.
struct SceneWindow {
    sdlboot::Window window;
    host::sdl::SdlBackend* backend = nullptr;

    explicit SceneWindow(benchmark::State& state, host::RendererMode renderer = host::RendererMode::Software) {
        window.renderer = renderer;
        if (std::string why = open(); !why.empty()) state.SkipWithError(why.c_str());
    }
    // The reason it could not be opened; empty once it stands.
    std::string open() {
        if (!window.open("benchsdl")) return window.why;
        auto& d = host::Director::getInstance();
        d.setDesignResolutionSize(1136, 640);
        std::string image = window.dir + "/tile.png";
        if (!writeImage(image)) return "cannot write the test image";
        d.runWithScene(buildScene(image));
        // Warm-up: textures, text and the first layout.
        for (int i = 0; i < 3; ++i) d.mainLoop(1.0f / 60);
        backend = window.backend;
        return "";
    }
    ~SceneWindow() { window.close(); }
};

void BM_SdlDraw2000Nodes(benchmark::State& state, host::RendererMode renderer) {
    SceneWindow w(state, renderer);
    if (!w.backend) return;
    auto& d = host::Director::getInstance();
    for (auto _ : state) {
        w.backend->pollEvents();
        d.mainLoop(1.0f / 60);
    }
    state.counters["nodes"] = static_cast<double>(w.backend->painter().nodesVisited());
    state.counters["draws"] = static_cast<double>(w.backend->painter().drawCalls());
    state.SetLabel(sdlboot::rendererLabel(*w.backend));
}
const bool kSdlDraw2000NodesRegistered =
    benchsupport::bothRenderers("BM_SdlDraw2000Nodes", BM_SdlDraw2000Nodes, benchmark::kMillisecond);

// One second of frames at the limit per iteration: the processor time column is the core's share.
void BM_SdlRunLoopAtFrameLimit(benchmark::State& state) {
    SceneWindow w(state);
    if (!w.backend) return;
    host::sdl::RunOptions run;
    run.maxFps = static_cast<int>(state.range(0));
    run.frames = run.maxFps;
    std::int64_t frames = 0;
    for (auto _ : state) {
        host::sdl::runLoop(run);
        frames += run.frames;
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SdlRunLoopAtFrameLimit)->Arg(10)->Arg(60)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#else
namespace {
void BM_SdlDraw2000Nodes(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlDraw2000Nodes);
void BM_SdlRunLoopAtFrameLimit(benchmark::State& state) { BM_SdlDraw2000Nodes(state); }
BENCHMARK(BM_SdlRunLoopAtFrameLimit);
}  // namespace
#endif  // CLIENT_HAVE_SDL
