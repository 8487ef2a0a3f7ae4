// Which SDL renderer the desktop window draws with. SDL's accelerated renderer is the fast one on a
// real GPU; where the display's OpenGL is a software rasteriser, SDL's software renderer, with the
// painter blending straight into the window's pixels, is several times faster. A setting forces
// either. The choice is apart from SDL, so that the settings can name the modes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

enum class RendererMode {
    Automatic,    // accelerated unless it turns out to be drawn in software
    Accelerated,  // SDL's accelerated renderer whenever SDL can make one
    Software,     // SDL's software renderer, with the painter's own blending
};

// What SDL's accelerated renderer turned out to be on this display.
struct RendererFacts {
    bool made = false;          // SDL made an accelerated renderer at all
    std::string driver;         // its driver name: "opengl", "opengles2", "direct3d", "software", ...
    bool softwareFlag = false;  // it reports itself as SDL_RENDERER_SOFTWARE
    std::string glRenderer;     // GL_RENDERER of its context, when it draws through OpenGL
};

enum class RendererKind { Accelerated, Software };

// Whether a GL_RENDERER string names a rasteriser that runs on the processor (Mesa's llvmpipe,
// softpipe and swrast, OpenSWR, Apple's and Microsoft's software renderers).
bool isSoftwareRasteriser(std::string_view glRenderer);
// The renderer the window uses for these facts and this mode.
RendererKind chooseRenderer(RendererMode mode, const RendererFacts& facts);

// The mode a setting names: "auto", "gpu" or "software"; nothing for any other text.
std::optional<RendererMode> rendererModeNamed(std::string_view name);

}  // namespace host
