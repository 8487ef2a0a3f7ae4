#include "game/ui/Mail/MailBoxLayer.h"

mailBoxLayer::mailBoxLayer() : PlaceholderLayer("mailBoxLayer", {}) {}
