#include "game/ui/Dungeon/SpecialDungeonEntry.h"

SDungenEntryLayer::SDungenEntryLayer() : PlaceholderLayer("SDungenEntryLayer", {}) {}
