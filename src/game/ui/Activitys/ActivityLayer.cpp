/*
 * Sets up the activity hub as a placeholder carrying its activity id.
 */
#include "game/ui/Activitys/ActivityLayer.h"

activityLayer::activityLayer(int activityId) : PlaceholderLayer("activityLayer", {activityId}) {}
