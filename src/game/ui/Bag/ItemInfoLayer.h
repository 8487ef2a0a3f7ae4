// itemInfoLayer: the tooltip (layer 4006) that shows while a finger holds a tile: the name and the
// description of an item, an enemy monster or a hero's skill, with the item's or monster's tile
// above them. It takes no touches and closes nothing itself: the tile that opened it moves it to the
// tile on the press and removes it on release or cancel (followPress).
#pragma once

#include <string>
#include <vector>

#include "game/base/fellow.h"
#include "game/data/ConfigTableRow.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

// What the tooltip shows and where, apart from its widgets.
namespace itemInfoView {

inline constexpr float kPanelWidth = 340;
inline constexpr float kEmptyHeight = 130;
inline constexpr float kTextWidth = 300;
inline constexpr float kPictureScale = 0.7f;

// The description with each "d" in turn replaced by the skill's numbers for the hero (normal,
// transformation and buff skills each have their formula); a "d" whose numbers are missing stays.
std::string fillSkillValues(const tables::ConfigTableRow& skill, fellow* hero);
// Lines a paragraph of that one-line width takes: the width over 300, rounded up, at least one.
int paragraphLines(float naturalWidth);
// 45 points on Android, 28 on the other platforms.
float lineHeight();

struct Layout {
    float height = kEmptyHeight;
    host::Vec2 picture;  // centre of the tile (item and monster kinds)
    host::Vec2 name, level;
    std::vector<host::Vec2> paragraphs;  // lower-left corners, top paragraph first
    std::vector<float> paragraphHeights;
};
// The panel laid out from the paragraphs' one-line widths and the picture's unscaled size (zero
// for the skill kind, which has none).
Layout layout(const std::vector<float>& naturalWidths, host::Size picture, float lineHeight);

}  // namespace itemInfoView

class itemInfoLayer : public kit::ScreenBase {
public:
    static constexpr const char* kBackground = "ui_comm_tipsk.png";
    static constexpr int kNameTag = 1, kLevelTag = 2, kPictureTag = 3, kTextTagBase = 10;

    itemInfoLayer(int type, int id, FellowPtr hero);

    // The press road of a tile (itemInfo::followPress).
    static void followPress(host::ui::Widget* tile, host::ui::TouchEventType type, int kind, int id,
                            const FellowPtr& hero = nullptr);
    // Puts the panel's lower-left corner at the world point, kept inside the visible screen.
    void placeAt(host::Vec2 world);

    int getType() const { return type_; }
    int getId() const { return id_; }
    const host::NodePtr& panel() const { return panel_; }

private:
    void initView();
    float splitContent(const std::string& text);

    int type_;
    int id_;
    FellowPtr fellow_;
    host::NodePtr panel_;
};
