#include "game/ui/Fight/UIFightLayer.h"

UIFight::UIFight(int backgroundId) : PlaceholderLayer("UIFight", {backgroundId}), backgroundId_(backgroundId) {}
