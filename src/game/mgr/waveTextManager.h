// waveTextMgr: rising floating texts (fight-value changes and the like).
// Stand-in: the floating texts of the heroes subsystem come later; the fight-value float is here.
#pragma once

#include "host/Node.h"

namespace waveTextMgr {

// Queues a rising float of the signed difference ("+12" or "-12"); 0 shows nothing. Gives a new host
// layer when no host stands (the caller adds it to the scene), null when one already does. The host
// removes itself once its queue is empty.
host::LayerPtr setFightValue(int difference);
// Forgets the manager (the account switch).
void release();

}  // namespace waveTextMgr
