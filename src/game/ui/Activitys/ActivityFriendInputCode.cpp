/*
 * Sets up the friend code entry screen as a placeholder without arguments.
 */
#include "game/ui/Activitys/ActivityFriendInputCode.h"

activityFriendInputCodeLayer::activityFriendInputCodeLayer() : PlaceholderLayer("activityFriendInputCodeLayer", {}) {}
