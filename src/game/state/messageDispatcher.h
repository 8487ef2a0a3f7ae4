// msgDispatcher: delayed fighter messages.
#pragma once

namespace msgDispatcher {

void init();
void updateMsg();

}  // namespace msgDispatcher
