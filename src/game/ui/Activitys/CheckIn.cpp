/*
 * Sets up the check-in screen as a placeholder without arguments.
 */
#include "game/ui/Activitys/CheckIn.h"

checkInLayer::checkInLayer() : PlaceholderLayer("checkInLayer", {}) {}
