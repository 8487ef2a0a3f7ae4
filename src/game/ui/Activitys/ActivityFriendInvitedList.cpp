/*
 * Sets up the invited friends screen as a placeholder without arguments.
 */
#include "game/ui/Activitys/ActivityFriendInvitedList.h"

activityFriendInvitedListLayer::activityFriendInvitedListLayer()
    : PlaceholderLayer("activityFriendInvitedListLayer", {}) {}
