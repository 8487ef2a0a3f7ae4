#include "game/ui/Dungeon/SDungeonDifficulty.h"

SDungenDifficultyLayer::SDungenDifficultyLayer() : PlaceholderLayer("SDungenDifficultyLayer", {}) {}
