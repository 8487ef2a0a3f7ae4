// The drawers of the host's drawing-node kinds for the SDL painter, and the real-font text measurer.
#pragma once

#include "host/render/sdl/SdlPainter.h"
#include "host/render/sdl/SdlText.h"

namespace host::sdl {

// Registers a drawer (and a clipper where the kind clips) for every drawing-node kind.
void installDrawers(Painter& painter);

// Makes labels measure with the real fonts of the renderer (and lays out labels made before);
// uninstall restores the headless metric.
void installTextMeasurer(TextRenderer& text);
void uninstallTextMeasurer();
// Call once the backend has filled the host's registries: from then on processExiting() tells when
// the process has begun exiting (the registries may be destroyed before the director's backend).
void watchProcessExit();
bool processExiting();
// Lays out again every label of a tree (after the measurer changed).
void relayoutLabels(Node* root);

// The font file a label's font name stands for: a font file on the search paths, else "" (the
// default font; system font names such as "Arial" land here).
std::string resolveFontFile(const std::string& fontName);

}  // namespace host::sdl
