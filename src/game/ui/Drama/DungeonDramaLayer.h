// dungeonDramaLayer: a stage dialogue (layer 5003), opening (before the battle) or closing.
// Stand-in: the DB_dungeon_drama talk comes with the story screens; a tap anywhere ends it.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class dungeonDramaLayer : public PlaceholderLayer {
public:
    dungeonDramaLayer(int dialogueId, bool opening);
    int getDialogueId() const { return dialogueId_; }
    bool isOpening() const { return opening_; }

private:
    int dialogueId_;
    bool opening_;
};
