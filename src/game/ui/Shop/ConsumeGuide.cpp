/*
 * Hands the reason and the screen name to the placeholder base.
 */
#include "game/ui/Shop/ConsumeGuide.h"

ConsumeGuideLayer::ConsumeGuideLayer(int reason) : PlaceholderLayer("ConsumeGuideLayer", {reason}) {}
