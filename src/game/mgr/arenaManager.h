// arenaMgr: the arena ladder and its cooldown watch.
#pragma once

namespace arenaMgr {

void init();
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace arenaMgr
