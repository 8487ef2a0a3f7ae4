/*
 * Decides between SDL's accelerated and software renderers from the requested mode and the facts
 * gathered about the accelerated one. The renderer's name is searched for known software
 * rasterisers as whole words, without regard to case.
 */
#include "host/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace host {

namespace {

bool containsWord(std::string_view text, std::string_view word) {
    // The character functions need a value in unsigned char range; a negative plain char would be
    // undefined behaviour.
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    auto at = std::search(text.begin(), text.end(), word.begin(), word.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    if (at == text.end()) return false;
    // "SWR" must not match inside another name; the others are long enough not to.
    auto before = at == text.begin() ? ' ' : *(at - 1);
    auto after = at + word.size() == text.end() ? ' ' : *(at + word.size());
    return !std::isalnum(static_cast<unsigned char>(before)) && !std::isalnum(static_cast<unsigned char>(after));
}

}  // namespace

bool isSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view name :
         {"llvmpipe", "softpipe", "swrast", "SWR", "Software Rasterizer", "Software Renderer", "GDI Generic"})
        if (containsWord(glRenderer, name)) return true;
    return false;
}

RendererKind chooseRenderer(RendererMode mode, const RendererFacts& facts) {
    // Comes before the forced accelerated mode, so that mode too falls back to software when SDL
    // made no such renderer.
    if (mode == RendererMode::Software || !facts.made) return RendererKind::Software;
    if (mode == RendererMode::Accelerated) return RendererKind::Accelerated;
    // One sign is enough: driver "opengl" with a name containing "llvmpipe" chooses software,
    // while "direct3d" with no flag and an empty name stays accelerated.
    const bool drawnInSoftware =
        facts.softwareFlag || facts.driver == "software" || isSoftwareRasteriser(facts.glRenderer);
    return drawnInSoftware ? RendererKind::Software : RendererKind::Accelerated;
}

namespace {
constexpr std::pair<RendererMode, const char*> kModeNames[] = {
    {RendererMode::Automatic, "auto"}, {RendererMode::Accelerated, "gpu"}, {RendererMode::Software, "software"}};
}  // namespace

// The match is exact and case-sensitive: "gpu" is found, "GPU" gives nothing.
std::optional<RendererMode> rendererModeNamed(std::string_view name) {
    for (auto [mode, text] : kModeNames)
        if (name == text) return mode;
    return std::nullopt;
}

}  // namespace host
