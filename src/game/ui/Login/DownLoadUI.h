// DownLoadUI: the package download screen (layer 102); the module's value is its one layer. It fetches
// the pending packages one after another through the native net manager, marks each installed, and
// after the last reads the settings and tables again and goes on to the login scene. A failed package
// shows its error with a retry button.
#pragma once

#include <functional>
#include <string>

#include "host/Node.h"

namespace DownLoadUI {

inline constexpr const char* kLayoutFile = "Image/Login/DownLoadUI.ExportJson";
inline constexpr int kBarTag = 2;
inline constexpr int kLabelTag = 3;
inline constexpr int kRetryTag = 4;

// The one layer, built on first use; building it starts the download.
host::LayerPtr get();
// How the screen fetches a package: the native net manager's InitAssetsMgrInfo (handing over the two
// handlers) and DownloadNextAssetsFile. Tests put a double in its place; empty functions restore it.
struct Fetcher {
    std::function<void(const std::string& url, const std::string& dir, std::function<void(int)> onResult,
                       std::function<void(int)> onProgress)>
        first;
    std::function<void(const std::string& url)> next;
};
void setFetcher(Fetcher fetcher);
// The error text of a package download's result code (empty for success).
std::string errorText(int code);
// Forgets the layer (tests).
void release();

}  // namespace DownLoadUI
