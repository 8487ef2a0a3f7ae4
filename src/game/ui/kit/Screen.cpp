/*
 * Reads the visible area from the director afresh on each call.
 */
#include "game/ui/kit/Screen.h"

#include "host/Director.h"

namespace kit {

VisibleArea visibleArea() {
    auto& director = host::Director::getInstance();
    return {director.getVisibleOrigin(), director.getVisibleSize()};
}

}  // namespace kit
