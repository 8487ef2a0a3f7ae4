// One frame of a battle in the desktop window against an empty frame of the same renderer: twelve
// fighters on the street with its pieces, their states, runs, numbers and effects under way, the
// controls over them; each iteration one tick of the game (delayed events, fighter messages, the
// battle) and one frame drawn in a private X server, both ways: /software under SDL's software
// renderer (the painter blends copies, fills, turns and text into the window itself, on several
// threads), /gpu under SDL's accelerated renderer (on the server's OpenGL). Goal: the battle frame
// within twice the empty one. A battle that ends is built again outside the timing.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <memory>
#include <string>

#include "../tests/desktop_sdl/battle_boot.h"
#include "../tests/desktop_sdl/sdl_boot.h"
#include "battle_setup.h"
#include "bench_support.h"
#include "game/common/log.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/fight/fightManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/render/sdl/SdlBackend.h"

namespace {

// Enough hit points that a battle outlasts many frames.
FighterDesc hero(int career) { return benchbattle::hero(career, 400000); }

// The window in the private X server with the game's battle managers made afresh; backend null (and
// the benchmark skipped) when a step fails.
struct BattleWindow {
    sdlboot::Window window;
    sdlboot::Battle battle;
    host::sdl::SdlBackend* backend = nullptr;

    BattleWindow(benchmark::State& state, host::RendererMode renderer) {
        Log::setLevel(Log::OFF);
        window.renderer = renderer;
        if (!window.open("benchbattle")) {
            state.SkipWithError(window.why.c_str());
            return;
        }
        backend = window.backend;
        host::Director::getInstance().setDesignResolutionSize(1136, 640);
        battle.start({"Image/Fight/FightMenuUI/zdks.plist", "Image/Game/Fellow/OutputJueseUI_01.plist",
                      "Image/Icon/Icon/OutputIconHead_02.plist"});
    }
    ~BattleWindow() {
        battle.stop();
        window.close();
    }
    void frame() { battle.frame(); }
    // A friend battle of twelve heroes, through the loading screen and the entrance to its fighting.
    void enterBattle(std::uint64_t seed) {
        smgr::removeFightLayer();
        BattleSetup s;
        s.fightKind = g_Dungeon_Type_Friend;
        s.remote = true;
        for (int career : {101, 102, 103, 104, 105, 106}) s.left.push_back(hero(career));
        for (int career : {107, 108, 109, 110, 111, 112}) s.remoteHeroes.push_back(hero(career));
        dungeonMgr::setDungeonType(s.fightKind);
        fightMgr::setNextBattleSeed(seed);
        fightMgr::InitFightInfo(s);
        smgr::setNextSceneId(g_scene_type_fight);
        smgr::changeScene();
        for (int i = 0; i < 600 && fightMgr::getSequenceState() != g_Fight_Seq_Playing; ++i) frame();
    }
    bool over() const { return fightMgr::getSequenceState() != g_Fight_Seq_Playing; }
};

void BM_SdlEmptyFrame(benchmark::State& state, host::RendererMode renderer) {
    BattleWindow w(state, renderer);
    if (!w.backend) return;
    for (int i = 0; i < 3; ++i) w.frame();
    for (auto _ : state) w.frame();
    state.SetLabel(sdlboot::rendererLabel(*w.backend));
}
const bool kSdlEmptyFrameRegistered =
    benchsupport::bothRenderers("BM_SdlEmptyFrame", BM_SdlEmptyFrame, benchmark::kMicrosecond);

void BM_SdlBattleFrame(benchmark::State& state, host::RendererMode renderer) {
    BattleWindow w(state, renderer);
    if (!w.backend) return;
    std::uint64_t seed = 1;
    w.enterBattle(seed++);
    for (auto _ : state) {
        if (w.over()) {
            state.PauseTiming();
            w.enterBattle(seed++);
            state.ResumeTiming();
        }
        w.frame();
    }
    state.SetLabel(sdlboot::rendererLabel(*w.backend));
}
const bool kSdlBattleFrameRegistered =
    benchsupport::bothRenderers("BM_SdlBattleFrame", BM_SdlBattleFrame, benchmark::kMicrosecond);

}  // namespace
#else
namespace {
void BM_SdlBattleFrame(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlBattleFrame);
}  // namespace
#endif  // CLIENT_HAVE_SDL
