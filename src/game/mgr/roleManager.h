// rolemgr: the entity ids of the battle's fighters.
#pragma once

namespace rolemgr {

// Does nothing (the counter restarts only when the module is made afresh).
void init();
// Makes the module afresh for the account switch: the counter starts again at 0.
void reload();
// The next entity id; the first after a fresh start is 1.
int getEntityID();

}  // namespace rolemgr
