#include "game/ui/DetentionHouse/DetentionRule.h"

detentionRuleLayer::detentionRuleLayer() : PlaceholderLayer("detentionRuleLayer", {}) {}
