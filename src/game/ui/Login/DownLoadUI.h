// DownLoadUI: the package download screen (layer 102); the module's value is its one layer.
// Stand-in: the download progress comes with the package update.
#pragma once

#include "host/Node.h"

namespace DownLoadUI {

// The one layer, built on first use.
host::LayerPtr get();
// Forgets the layer (tests).
void release();

}  // namespace DownLoadUI
