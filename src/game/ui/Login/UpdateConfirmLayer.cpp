#include "game/ui/Login/UpdateConfirmLayer.h"

updateConfirmLayer::updateConfirmLayer() : PlaceholderLayer("updateConfirmLayer", {}) {}
