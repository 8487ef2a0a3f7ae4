// The window's renderer as the machine and the setting choose it.
#include <gtest/gtest.h>

#include "host/render/RendererChoice.h"

namespace {

using host::RendererFacts;
using host::RendererKind;
using host::RendererMode;

// Each set of facts holds, in order, whether a renderer was found, its driver name, whether it
// calls itself software, and the name OpenGL gives for it. The table joins those facts with a mode
// and the kind that must come out.
TEST(RendererChoice, AcceleratedOnARealGpuSoftwareWhereOpenGlIsDrawnByTheProcessorEitherWhenForced) {
    const RendererFacts gpu{true, "opengl", false, "NVIDIA GeForce RTX 3060/PCIe/SSE2"};
    // Mesa serves real GPUs as well as software drawing, so its name alone must not lead to
    // software. Compare the swrast entry, which also starts with Mesa.
    const RendererFacts intel{true, "opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    const RendererFacts gles{true, "opengles2", false, "Mali-G78"};
    const RendererFacts direct3d{true, "direct3d11", false, ""};
    const RendererFacts llvmpipe{true, "opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const RendererFacts softpipe{true, "opengl", false, "softpipe"};
    // Here SWR stands as a word of its own, and this one does draw in software. It is the
    // counterpart of the SWRX entry below.
    const RendererFacts swr{true, "opengl", false, "SWR (LLVM 12.0.0, 256 bits)"};
    const RendererFacts swrast{true, "opengles2", false, "Mesa X11 swrast"};
    const RendererFacts apple{true, "opengl", false, "Apple Software Renderer"};
    const RendererFacts windows{true, "opengl", false, "GDI Generic"};
    // The driver is plain opengl, so only the flag can give this one away.
    const RendererFacts flagged{true, "opengl", true, ""};                   // says it is software itself
    const RendererFacts sdlSoftware{true, "software", true, ""};             // SDL_RENDER_DRIVER=software
    const RendererFacts none{};                                              // no accelerated renderer at all
    const RendererFacts notSwr{true, "opengl", false, "AMD SWRX Pro 9000"};  // "SWR" inside another name
    // The label is printed when a row fails, since the facts alone would not tell which row it
    // was. The same facts appear under several modes: llvmpipe gives software when the choice is
    // automatic and accelerated when the GPU is forced.
    const struct Case {
        const char* label;
        RendererFacts facts;
        RendererMode mode;
        RendererKind chosen;
    } cases[] = {
        {"a real GPU", gpu, RendererMode::Automatic, RendererKind::Accelerated},
        {"an integrated GPU under Mesa", intel, RendererMode::Automatic, RendererKind::Accelerated},
        {"a GLES GPU", gles, RendererMode::Automatic, RendererKind::Accelerated},
        {"Direct3D, no OpenGL string", direct3d, RendererMode::Automatic, RendererKind::Accelerated},
        {"llvmpipe", llvmpipe, RendererMode::Automatic, RendererKind::Software},
        {"softpipe", softpipe, RendererMode::Automatic, RendererKind::Software},
        {"OpenSWR", swr, RendererMode::Automatic, RendererKind::Software},
        {"swrast", swrast, RendererMode::Automatic, RendererKind::Software},
        {"Apple's software renderer", apple, RendererMode::Automatic, RendererKind::Software},
        {"Windows without a driver", windows, RendererMode::Automatic, RendererKind::Software},
        {"a renderer flagged software", flagged, RendererMode::Automatic, RendererKind::Software},
        {"SDL's software driver by name", sdlSoftware, RendererMode::Automatic, RendererKind::Software},
        {"no accelerated renderer", none, RendererMode::Automatic, RendererKind::Software},
        {"SWR inside another word", notSwr, RendererMode::Automatic, RendererKind::Accelerated},
        {"gpu forced over llvmpipe", llvmpipe, RendererMode::Accelerated, RendererKind::Accelerated},
        {"gpu forced, SDL's software by name", sdlSoftware, RendererMode::Accelerated, RendererKind::Accelerated},
        {"gpu forced with none to be had", none, RendererMode::Accelerated, RendererKind::Software},
        {"software forced over a real GPU", gpu, RendererMode::Software, RendererKind::Software},
    };
    // A forced mode overrules the facts with one exception: when no renderer was found, forcing
    // the GPU still ends in software, as there is nothing to accelerate with.
    for (const Case& c : cases) EXPECT_EQ(host::chooseRenderer(c.mode, c.facts), c.chosen) << c.label;
}

// The names are matched whole and by case. A name that is not known gives an empty optional rather
// than a default mode, so the caller can tell a typing error from a choice.
TEST(RendererChoice, TheSettingNamesTheThreeModesAndNothingElse) {
    EXPECT_EQ(host::rendererModeNamed("auto"), RendererMode::Automatic);
    EXPECT_EQ(host::rendererModeNamed("gpu"), RendererMode::Accelerated);
    EXPECT_EQ(host::rendererModeNamed("software"), RendererMode::Software);
    // These come close on purpose: a capital letter, a space at the end, the beginning of a valid
    // name, and the name of a driver instead of a mode.
    for (const char* bad : {"", "Auto", "opengl", "gpu ", "soft"})
        EXPECT_FALSE(host::rendererModeNamed(bad).has_value()) << bad;
}

}  // namespace
