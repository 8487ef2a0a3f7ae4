#include "game/ui/PopEffect/UnlockPopLayer.h"
unlockLayer::unlockLayer(int) { setName("unlockLayer"); }
