#include "game/ui/Mail/MailLayer.h"

mailLayer::mailLayer(int mailIndex) : PlaceholderLayer("mailLayer", {mailIndex}) {}
