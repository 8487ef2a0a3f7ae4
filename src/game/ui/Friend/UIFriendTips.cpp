#include "game/ui/Friend/UIFriendTips.h"

friendTips::friendTips(int friendId) : PlaceholderLayer("friendTips", {friendId}) {}
