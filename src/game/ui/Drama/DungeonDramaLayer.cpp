/*
 * Plays one stage dialogue line by line and then hands control back to the battle. The constructor
 * fetches the sorted rows and shows the first; each accepted tap runs next(), which shows the
 * following row or, past the last, closes the layer and either dispatches the fighters' entry
 * event or opens the result menu. The ready_ flag links the two: next() clears it and showLine()
 * sets it again.
 */
#include "game/ui/Drama/DungeonDramaLayer.h"

#include <algorithm>

#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/eventManager.h"

dungeonDramaLayer::dungeonDramaLayer(int dialogueId, bool opening) : dialogueId_(dialogueId), opening_(opening) {
    setName("dungeonDramaLayer");
    addChild(talkBox::backdrop(), 0);
    talk_ = std::make_unique<talkBox::TalkBox>(*this);
    rows_ = rowsOf(dialogueId);
    position_ = 1;
    if (rows_.empty())
        ready_ = true;  // nothing to say: the first tap ends it rather than leaving the battle waiting
    else
        showLine();
    // Returning true claims every touch, including one that does not advance the dialogue.
    registerScriptTouchHandler(
        [this](host::TouchPhase phase, host::Vec2) {
            if (phase == host::TouchPhase::Began && ready_) next();
            return true;
        },
        LayerPriority::NOMAL_POPUI_PRIORITY, true);
    setTouchEnabled(true);
}

tables::RowList dungeonDramaLayer::rowsOf(int dialogueId) {
    auto rows = DB_dungeon_drama::getArrDataByField(DB_dungeon_drama::col::darma_id, dialogueId);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    return rows;
}

void dungeonDramaLayer::showLine() {
    const auto& row = *rows_[std::size_t(position_ - 1)];
    // With no look row both strings stay empty, and the talk box then shows the line without
    // portrait or plate.
    auto look = DB_career_resouse::getDataById(row[DB_dungeon_drama::col::half_career].integer());
    std::string portrait, name;
    if (look) {
        portrait =
            (*look)[row[DB_dungeon_drama::col::is_change].integer() == 1 ? DB_career_resouse::col::change_half_career
                                                                         : DB_career_resouse::col::half_career]
                .toText();
        name = (*look)[DB_career_resouse::col::name].toText();
    }
    talk_->show(portrait, name, row[DB_dungeon_drama::col::talk].toText(),
                row[DB_dungeon_drama::col::is_left].integer() == 1);
    ready_ = true;
}

void dungeonDramaLayer::next() {
    ready_ = false;
    ++position_;
    // With three rows the position goes 1, 2, 3, and the tap that makes it 4 ends the dialogue.
    // There ready_ stays false, so a further tap cannot end it twice.
    if (position_ <= int(rows_.size())) return showLine();
    auto self = shared_from_this();  // the touch handler running this goes with the layer
    bool opening = opening_;
    close();
    if (opening)
        eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    else
        fightMgr::openResultMenu();
}
