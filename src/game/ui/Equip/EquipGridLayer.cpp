/*
 * Builds an equipment tile as an image with up to four tagged children: icon, level, selection
 * frame and dot. Each setter finds its child by tag and replaces, rewrites or hides it, so
 * repeated calls do not pile up copies. Drawing the icon, frame and selection needs both a piece
 * and its evolution row, which shown() tests.
 */
#include "game/ui/Equip/EquipGridLayer.h"

#include "game/data/tableColumns.h"
#include "host/LabelBMFont.h"
#include "host/Sprite.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/ImageView.h"

namespace {
using host::ui::TextureResType;
constexpr const char* kBaseFrame = "ui_bagk_0.png";
constexpr const char* kSelectFrame = "ui_bagk_5.png";
constexpr const char* kTipDot = "ui_txk_ksj.png";
}  // namespace

std::shared_ptr<equipGrid> equipGrid::create(std::shared_ptr<equipment> piece, bool showLevel) {
    auto tile = std::make_shared<equipGrid>();
    tile->initGridView(std::move(piece), showLevel);
    return tile;
}

void equipGrid::initGridView(std::shared_ptr<equipment> piece, bool showLevel) {
    // The parts go before the piece is checked, so a tile given no piece keeps no icon or level of
    // the previous one.
    for (int tag :
         {g_equipGrid_itemIcon_tag, g_equipGrid_itemCount_tag, g_equipGrid_Select_Tag, g_equipGrid_TipView_Tag})
        removeChildByTag(tag);
    pEquipment = std::move(piece);
    if (!shown()) return;
    loadTexture(kBaseFrame, TextureResType::PLIST);
    // Overwrites any tag the owner gave, so an owner with its own numbering must set its tag after
    // this call.
    setTag(g_equipGrid_Base_Tag + pEquipment->pos);
    SetGridView();
    if (showLevel) SetEnhanceLvlView();
}

void equipGrid::SetBagGridBgWithItemQuilty(int quality) {
    std::string name = "ui_bagk_" + std::to_string(quality) + ".png";
    // A quality without a frame in the cache leaves the present texture, which is the base frame
    // just after initGridView.
    if (host::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) loadTexture(name, TextureResType::PLIST);
}

void equipGrid::SetSelectEffect() {
    if (!shown()) return;
    // A frame hidden earlier is shown again instead of adding a second one.
    if (auto frame = getChildByTag(g_equipGrid_Select_Tag)) {
        frame->setVisible(true);
        return;
    }
    auto frame = host::ui::ImageView::create(kSelectFrame, TextureResType::PLIST);
    host::Size s = getContentSize();
    frame->setPosition(s.width / 2, s.height / 2);
    addChild(frame, g_equipGrid_Select_Tag, g_equipGrid_Select_Tag);
}

void equipGrid::removeSelectEffect() {
    if (shown()) removeChildByTag(g_equipGrid_Select_Tag);
}

void equipGrid::SetGridView() {
    if (!shown()) return;
    const auto& row = *pEquipment->evolutionData;
    SetBagGridBgWithItemQuilty(static_cast<int>(row[DB_equip_evolution::col::quality].integer()));
    removeChildByTag(g_equipGrid_itemIcon_tag);
    auto icon = host::ui::ImageView::create(row[DB_equip_evolution::col::icon].toText(), TextureResType::PLIST);
    host::Size s = getContentSize();
    icon->setPosition(s.width / 2, s.height / 2);
    addChild(icon, g_equipGrid_itemIcon_tag, g_equipGrid_itemIcon_tag);
}

void equipGrid::SetEnhanceLvlView() {
    if (!pEquipment) return;
    std::string text = "+" + std::to_string(pEquipment->enhanceLevel);
    if (auto label = std::dynamic_pointer_cast<host::LabelBMFont>(getChildByTag(g_equipGrid_itemCount_tag))) {
        label->setString(text);
        return;
    }
    auto label = host::LabelBMFont::create(text, kLevelFont);
    // Anchored at its right edge, so a longer level such as "+100" grows to the left and stays
    // inside the tile.
    label->setAnchorPoint({1, 0});
    label->setPosition(getContentSize().width - 10, 4);
    addChild(label, g_equipGrid_itemCount_tag, g_equipGrid_itemCount_tag);
}

void equipGrid::SetTipViewVisible(bool visible) {
    auto dot = getChildByTag(g_equipGrid_TipView_Tag);
    // The first call creates the dot even when it is to be hidden; later calls only switch it.
    if (!dot) {
        auto sprite = host::Sprite::createWithSpriteFrameName(kTipDot);
        sprite->setAnchorPoint({1, 1});
        host::Size s = getContentSize();
        sprite->setPosition(s.width, s.height);
        addChild(sprite, g_equipGrid_TipView_Tag, g_equipGrid_TipView_Tag);
        dot = sprite;
    }
    dot->setVisible(visible);
}
