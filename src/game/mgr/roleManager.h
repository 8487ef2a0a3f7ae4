// rolemgr: the entity ids of the battle's fighters, unique for the life of the process: the counter is
// never reset, not even at an account switch, so a message or event naming a fighter of an earlier
// battle can never reach a fighter of a later one.
#pragma once

namespace rolemgr {

// Does nothing: the counter keeps counting.
void init();
// The next entity id; the first of the process is 1.
int getEntityID();

}  // namespace rolemgr
