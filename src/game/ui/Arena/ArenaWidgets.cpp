/*
 * Looks up textures and labels for the arena's screens and puts them on widgets the caller owns.
 * The picture marks and icons are sprite frames taken by name from sheets, so loadSheet() has to
 * run before the setters that draw them. A widget that is missing or is no image view is passed
 * over without an error.
 */
#include "game/ui/Arena/ArenaWidgets.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/mgr/resourceManager.h"
#include "game/ui/kit/FitLabel.h"
#include "host/ui/ImageView.h"
#include "host/ui/TextBMFont.h"

namespace arenaWidgets {

using host::ui::TextureResType;

namespace {
constexpr int kMarkTag = 77;
constexpr const char* kTileSheets[] = {
    "Image/Icon/Icon/OutputIconHead_02.plist",  "Image/Icon/Icon/OutputIconItem_01.plist",
    "Image/Game/Fellow/OutputJueseUI_01.plist", "Image/Game/Bag/OutputBeibaoUI.plist",
    "Image/Icon/Icon/OutputIconItem_02.plist",  "Image/Icon/Icon/OutputIconEquip_01.plist"};
constexpr const char* kTopThree[] = {"ui_mingciwz_1.png", "ui_mingciwz_2.png", "ui_mingciwz_3.png"};
}  // namespace

void loadSheet() {
    rmgr::loadSpriteFramesWithFile(kSheet, false);
    // Heads, item icons and the hero tiles' parts.
    for (const char* sheet : kTileSheets) rmgr::loadSpriteFramesWithFile(sheet, false);
}

void setText(const host::ui::WidgetPtr& root, int tag, const std::string& text) {
    auto w = root ? host::ui::seekWidgetByTag(root, tag) : nullptr;
    if (w) kit::setLabelText(*w, text);
}

void setHead(const host::ui::WidgetPtr& image, std::int64_t iconId) {
    if (auto view = std::dynamic_pointer_cast<host::ui::ImageView>(image))
        view->loadTexture(player::getHeadIconPathByIconId(iconId), TextureResType::PLIST);
}

void setRankMark(const host::ui::WidgetPtr& holder, int rank, float numberScale) {
    if (!holder) return;
    // The holder is used again for other ranks, so the last mark goes first; otherwise the new one
    // would be drawn over it.
    holder->removeChildByTag(kMarkTag);
    host::ui::WidgetPtr mark;
    // Rank 1 takes element 0 of kTopThree. Ranks outside 1 to 3, 0 included, are written as a
    // number, and numberScale applies to those alone.
    if (rank >= 1 && rank <= 3) {
        mark = host::ui::ImageView::create(kTopThree[rank - 1], TextureResType::PLIST);
    } else {
        mark = host::ui::TextBMFont::create(std::to_string(rank), kRankFont);
        mark->setScale(numberScale);
    }
    auto size = holder->getContentSize();
    mark->setPosition(size.width / 2, size.height / 2);
    mark->setTag(kMarkTag);
    holder->addChild(mark);
}

void setItemIcon(const host::ui::WidgetPtr& image, std::int64_t itemId) {
    // An item without a DB_item row loads an empty texture name instead of reading a null row.
    auto row = DB_item::getDataById(itemId);
    if (auto view = std::dynamic_pointer_cast<host::ui::ImageView>(image))
        view->loadTexture(row ? (*row)[DB_item::col::icon].toText() : "", TextureResType::PLIST);
}

}  // namespace arenaWidgets
