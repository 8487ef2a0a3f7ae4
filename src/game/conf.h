// Settings of the client (`conf`) and the version globals.
//
// Settings are read from JSON files, each overriding the one before it:
//   1. the shipped res/settings.json (or the file given with --settings);
//   2. settings.json in the writable directory (the player's or the operator's own overrides);
//   3. qmCache/settings.json of a resource package, which may change every field except the service
//      addresses and the signing keys.
// Every reading starts again from the defaults, so a field absent from every file has its default.
// The signing keys are never logged; a key that is not 32 hexadecimal characters is refused (empty).
#pragma once

#include <string>

#include "game/define/buildIds.h"
#include "host/Geometry.h"

// The versions of the game package and of its scripts and resources. The script version is the
// built-in one until a resource package is installed: each install records its resource version in
// the writable directory's store (under kInstalledScriptVersionKey), and every reading of the
// settings takes the newest recorded one.
inline constexpr const char* kBuiltInGameVersion = "1.0.3";
inline constexpr const char* kBuiltInScriptVersion = "10001";
inline constexpr const char* kInstalledScriptVersionKey = "installedScriptVersion";
extern std::string g_game_public_version;
extern std::string g_script_res_version;

struct Conf {
    bool release = false;
    bool nosdk = true;
    int partnerId = 1;
    std::string language = "zh_CN";
    int connectTime = 30;
    std::string address;           // account service base, ends in "/"
    std::string updateAddress;     // operations service base, ends in "/"
    std::string broadcastAddress;  // same as updateAddress; nothing reads it
    int gameId = 1;

    // Signing keys of the account and operations services.
    std::string accountKey;
    std::string serverListKey;
    std::string loginGameKey;
    std::string resourceKey;

    // Host settings: which build the client acts as, the drawing backend and the window size.
    std::string targetPlatform = "desktop";  // desktop, android, iphone, ipad
    std::string backend = "null";            // null (headless) or sdl
    // The window's renderer: auto (SDL's accelerated one unless the display's OpenGL is drawn in
    // software, then SDL's software one with the painter), gpu or software to force either.
    std::string renderer = "auto";
    host::Size frameSize{1136, 640};
    std::string font;  // text font of the window; empty: the usual CJK fonts are searched
    // Megabytes of image texels the window keeps before the images no screen has drawn for a while
    // are let go.
    int textureBudgetMb = 32;
    // The game server's time zone, minutes east of UTC: the days and hours of every daily rule.
    int serverUtcOffsetMinutes = 480;
};
inline constexpr int kMaxTextureBudgetMb = 4096;
inline constexpr int kMinUtcOffsetMinutes = -12 * 60;
inline constexpr int kMaxUtcOffsetMinutes = 14 * 60;

// The process-wide settings table.
extern Conf conf;

// The base settings file (shipped res/settings.json unless set); "" restores the shipped one.
void setConfBaseFile(const std::string& path);
// Reads the settings again from the defaults and the files; keeps the same table. False when the base
// file is missing, when it or the writable directory's file cannot be read, is empty, is not JSON or not
// a JSON object, or when the backend or the renderer is unknown: the one message naming the file (and, for a parse
// error, the line and column) goes to *error, or to the log when error is null. The defaults and the
// other files still apply.
bool loadConf(std::string* error = nullptr);
