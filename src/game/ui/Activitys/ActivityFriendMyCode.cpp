/*
 * Sets up the own code screen as a placeholder without arguments.
 */
#include "game/ui/Activitys/ActivityFriendMyCode.h"

activityFriendMyCodeLayer::activityFriendMyCodeLayer() : PlaceholderLayer("activityFriendMyCodeLayer", {}) {}
