/*
 * Matches the frame size against a fixed table and applies the resulting design resolution to the
 * director, then publishes the size type and visible size through globals. Code that reads those
 * globals gets their defaults until resetScreenSize has run.
 */
#include "game/ResetScreenSize.h"

#include "host/Director.h"

ScreenFit fitScreen(host::Size frame) {
    struct Row {
        float w, h;  // h < 0: any height
        int type;
        float dw, dh;  // dh < 0: the frame's height
    };
    static constexpr Row rows[] = {
        {2048, 1536, g_SIZE_IPAD_HD, 1024, 768},       {1024, 768, g_SIZE_IPAD_NORMAL, 1024, 768},
        {960, 640, g_SIZE_IPHONE_HD, 960, 640},        {1136, -1, g_SIZE_IPHONE_5S, 1136, -1},
        {800, 480, g_SIZE_ANDROID_NOR_01, 1136, 640},  {854, 480, g_SIZE_ANDROID_NOR_02, 1136, 640},
        {960, 540, g_SIZE_ANDROID_NOR_03, 1136, 640},  {1280, 720, g_SIZE_ANDROID_MID_01, 1136, 640},
        {1800, 1080, g_SIZE_ANDROID_HD_01, 1136, 640}, {1920, 1200, g_SIZE_ANDROID_HD_02, 960, 600},
        {1920, 1080, g_SIZE_ANDROID_HD_03, 1136, 640}, {1794, 1080, g_SIZE_ANDROID_HD_04, 1136, 640},
    };
    // Sizes must match exactly, orientation included. A 1136 wide frame matches at whatever height
    // and keeps it: 1136x700 gives a 1136x700 design.
    for (const Row& r : rows) {
        if (frame.width == r.w && (r.h < 0 || frame.height == r.h))
            return {r.type, {r.dw, r.dh < 0 ? frame.height : r.dh}};
    }
    return {g_SIZE_ANDROID_UNKONW, {1136, 640}};
}

void resetScreenSize() {
    auto& d = host::Director::getInstance();
    ScreenFit fit = fitScreen(d.getFrameSize());
    d.setDesignResolutionSize(fit.design.width, fit.design.height, host::ResolutionPolicy::ShowAll);
    g_SCREEN_SIZE_TYPE = fit.sizeType;
    // Read last, because the visible size follows from the design resolution and policy set above.
    g_GameVisibleSize = d.getVisibleSize();
}
