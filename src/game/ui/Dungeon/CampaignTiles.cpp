/*
 * Builds the square tiles in which campaign screens show heroes, monsters and items. Each builder
 * looks up its table row, picks icon and frame names and passes them to framed(); monster and item
 * tiles then get the press tooltip, hero tiles do not. An id without a row still yields a tile,
 * with an empty icon name. No builder loads the sheets, so loadSheets() has to run before the
 * first tile is made.
 */
#include "game/ui/Dungeon/CampaignTiles.h"

#include <string>

#include "game/base/fellow.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Caption.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace campaignTiles {

namespace {
using host::ui::TextureResType;
constexpr const char* kSheets[] = {
    "Image/Icon/Icon/OutputIconHead_02.plist",  "Image/Icon/Icon/OutputIconItem_01.plist",
    "Image/Game/Fellow/OutputJueseUI_01.plist", "Image/Game/Bag/OutputBeibaoUI.plist",
    "Image/Icon/Icon/OutputIconItem_02.plist",  "Image/Icon/Icon/OutputIconEquip_01.plist"};

constexpr const char* kHeroFrame = "ui_txk_1.png";

// The frame is the tile itself and the icon its child, drawn behind it so that the border lies
// over the icon's edges. The icon is 86 wide in a tile of 96, leaving 5 on each side.
host::ui::WidgetPtr framed(const std::string& icon, const std::string& frame) {
    auto tile = host::ui::ImageView::create(frame, TextureResType::PLIST);
    tile->ignoreContentAdaptWithSize(false);
    tile->setContentSize({kTileSize, kTileSize});
    auto image = host::ui::ImageView::create(icon, TextureResType::PLIST);
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize({kTileSize - 10, kTileSize - 10});
    image->setPosition(kTileSize / 2, kTileSize / 2);
    tile->addChild(image, -1);
    kit::readableCaptions(tile);
    return tile;
}

// The item tooltip stands while the tile is held.
void tooltipWhilePressed(const host::ui::WidgetPtr& tile, int infoType, std::int64_t id) {
    tile->setTouchEnabled(true);
    // The listener outlives this call, so it captures the type and id by value. A move leaves the
    // tooltip standing; both a release and a cancelled touch take it away, so it does not remain
    // when the finger slides off.
    tile->addTouchEventListener([infoType, id](host::ui::Widget*, host::ui::TouchEventType type) {
        if (type == host::ui::TouchEventType::BEGAN)
            smgr::openScreen(g_common_ui_itemInfo, infoType, int(id), FellowPtr());
        else if (type != host::ui::TouchEventType::MOVED)
            smgr::removeLayerByTag(g_common_ui_itemInfo);
    });
}
}  // namespace

void loadSheets() {
    for (const char* s : kSheets) rmgr::loadSpriteFramesWithFile(s, false);
}

host::ui::WidgetPtr heroTile(std::int64_t careerId) {
    auto look = DB_career_resouse::getDataById(careerId);
    return framed(look ? (*look)[DB_career_resouse::col::icon_path].toText() : "", kHeroFrame);
}

host::ui::WidgetPtr monsterTile(std::int64_t monsterId) {
    auto monster = DB_monster_battle::getDataById(monsterId);
    // Two lookups: the monster row names its look, and the look gives the icon. The tooltip
    // receives the monster's id, not that of the look.
    auto look =
        monster ? DB_career_resouse::getDataById((*monster)[DB_monster_battle::col::resouse_id].integer()) : nullptr;
    auto tile = framed(look ? (*look)[DB_career_resouse::col::icon_path].toText() : "", kHeroFrame);
    tooltipWhilePressed(tile, g_ItemInfo_Type_Fellow, monsterId);
    return tile;
}

host::ui::WidgetPtr itemTile(std::int64_t itemId, std::int64_t count) {
    auto row = DB_item::getDataById(itemId);
    static const char* const frames[] = {"ui_bagk_0.png", "ui_bagk_1.png", "ui_bagk_2.png", "ui_bagk_3.png",
                                         "ui_bagk_4.png"};
    int quality = row ? int((*row)[DB_item::col::quality].integer()) : 0;
    // Quality picks the frame by index, 3 giving ui_bagk_3.png. A missing row or a quality outside
    // 0 to 4, such as 7, falls back to frame 0, which keeps the index inside the array.
    auto tile =
        framed(row ? (*row)[DB_item::col::icon].toText() : "", frames[quality >= 0 && quality < 5 ? quality : 0]);
    if (count > 0) {
        auto label = host::ui::TextBMFont::create(std::to_string(count), "fonts/dungeonNum.fnt");
        // Anchored at its lower right corner, so a longer number grows to the left and its right
        // edge stays at 90 of 96.
        label->setAnchorPoint({1, 0});
        label->setPosition(kTileSize - 6, 4);
        tile->addChild(label, 2);
    }
    tooltipWhilePressed(tile, g_ItemInfo_Type_Item, itemId);
    return tile;
}

}  // namespace campaignTiles
