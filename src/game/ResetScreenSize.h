// Screen fitting: the frame size at start picks a size type and a show-all design resolution.
#pragma once

#include "game/define/screenSizes.h"
#include "host/Geometry.h"

// The size type chosen at start, and the visible size after fitting.
inline int g_SCREEN_SIZE_TYPE = g_SIZE_ANDROID_UNKONW;
inline host::Size g_GameVisibleSize{};

struct ScreenFit {
    int sizeType;
    host::Size design;
};

// The first matching row of the fitting table for a frame size.
ScreenFit fitScreen(host::Size frame);
// Fits the director's current frame: sets the design resolution, g_SCREEN_SIZE_TYPE and g_GameVisibleSize.
void resetScreenSize();
