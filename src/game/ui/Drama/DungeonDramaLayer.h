// dungeonDramaLayer: a stage dialogue (layer 5003) over the battlefield, before the battle (the
// fighters enter when it ends) or after a won one (the result is reported when it ends): the dim
// screen and the talk box, one DB_dungeon_drama line per tap.
#pragma once

#include <memory>
#include <vector>

#include "game/data/ConfigTableRow.h"
#include "game/ui/Drama/TalkBox.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"

class dungeonDramaLayer : public kit::ScreenBase {
public:
    dungeonDramaLayer(int dialogueId, bool opening);
    int getDialogueId() const { return dialogueId_; }
    bool isOpening() const { return opening_; }
    // The 1-based line shown, and how many the dialogue has.
    int position() const { return position_; }
    int lineCount() const { return int(rows_.size()); }
    const talkBox::TalkBox& talk() const { return *talk_; }

    // The rows of a dialogue in ascending id.
    static tables::RowList rowsOf(int dialogueId);

private:
    void showLine();
    void next();

    int dialogueId_;
    bool opening_;
    tables::RowList rows_;
    int position_ = 1;
    bool ready_ = false;
    std::unique_ptr<talkBox::TalkBox> talk_;
};
