// equipGrid: the tile of one equipped piece on the equipment screen (the six slots and the large
// tile of each view): the frame of the piece's quality, its icon, its enhance level ("+" and the
// level), a selection frame and a notification dot. It reads the piece's evolution row and never
// changes the piece. Its tag is 10000 + the slot, unless the owner gives it another.
#pragma once

#include <memory>

#include "game/base/equipment.h"
#include "game/define/tileTags.h"
#include "host/ui/ImageView.h"

class equipGrid : public host::ui::ImageView {
public:
    static constexpr const char* kLevelFont = "fonts/equipLevelNum.fnt";

    static std::shared_ptr<equipGrid> create(std::shared_ptr<equipment> piece, bool showLevel = true);
    const char* kind() const override { return "equipGrid"; }

    // Fills the tile anew for another piece (the previous parts go).
    void initGridView(std::shared_ptr<equipment> piece, bool showLevel);
    void SetBagGridBgWithItemQuilty(int quality);
    // Keeps the piece only; SetGridView and SetEnhanceLvlView draw it.
    void SetGridBaseInfo(std::shared_ptr<equipment> piece) { pEquipment = std::move(piece); }
    void SetSelectEffect();
    void removeSelectEffect();
    // Quality frame and icon of the piece's current evolution row (after an evolution).
    void SetGridView();
    // "+" and the enhance level, rewritten in place (after an enhancement).
    void SetEnhanceLvlView();
    void SetTipViewVisible(bool visible);

    const std::shared_ptr<equipment>& getEquipment() const { return pEquipment; }

private:
    bool shown() const { return pEquipment && pEquipment->evolutionData; }

    std::shared_ptr<equipment> pEquipment;
};

using EquipGridPtr = std::shared_ptr<equipGrid>;
