/*
 * Draws one item as a tile from its table row: a frame for the quality, the icon as a tagged child
 * and, if asked for, a count label as another. The children are found again by tag, which is how a
 * reused tile is refilled without keeping pointers to them. initGridView() clears what the last
 * item left and must come before addClickEvent(), which reads the stored row.
 */
#include "game/ui/Bag/BagGridLayer.h"

#include "game/data/tableColumns.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/bagManager.h"
#include "game/ui/Bag/ItemInfoOpener.h"
#include "game/ui/kit/FitLabel.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/Text.h"

namespace {
using host::ui::TextureResType;

bool frameExists(const std::string& name) {
    return host::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
}
}  // namespace

std::shared_ptr<bagGrid> bagGrid::create(const tables::RowPtr& row, bool showCount) {
    auto tile = std::make_shared<bagGrid>();
    tile->initGridView(row, showCount);
    return tile;
}

void bagGrid::initGridView(const tables::RowPtr& row, bool showCount) {
    pItemData = row;
    // A refilled tile may get no count this time, so the old label and the old press handler go
    // before anything else; they would still speak for the previous item.
    removeChildByTag(g_bagGrid_itemCount_tag);
    addTouchEventListener(nullptr);
    setTouchEnabled(false);
    if (!row) {
        removeChildByTag(g_bagGrid_itemIcon_tag);
        return;
    }
    // The plain frame comes first because the quality step below changes nothing when its frame is
    // not in the cache; the previous item's frame would stay otherwise.
    loadTexture(kBaseFrame, TextureResType::PLIST);
    setTag(g_bagGrid_touch_base_tag + static_cast<int>(row->id()));
    SetBagGridBgWithItemQuilty(static_cast<int>((*row)[DB_item::col::quality].integer()));
    resetGridView(row);
    if (showCount) {
        if (auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, row->id()))
            SetItemCountView(entry->getItemBaseInfo().itemCount);
    }
}

void bagGrid::SetBagGridBgWithItemQuilty(int quality) {
    std::string name = "ui_bagk_" + std::to_string(quality) + ".png";
    if (frameExists(name)) loadTexture(name, TextureResType::PLIST);
}

void bagGrid::setGridBaseInfo(const tables::RowPtr& row) {
    if (!row) return;
    if (auto name = std::dynamic_pointer_cast<host::ui::Text>(getChildByTag(g_bagGrid_itemName_tag)))
        name->setString((*row)[DB_item::col::name].toText());
    if (auto des = std::dynamic_pointer_cast<host::ui::Text>(getChildByTag(g_bagGrid_itemDes_tag)))
        des->setString((*row)[DB_item::col::description].toText());
}

host::LabelBMFont* bagGrid::countLabel() const {
    return dynamic_cast<host::LabelBMFont*>(getChildByTag(g_bagGrid_itemCount_tag).get());
}

void bagGrid::setItemCount(std::int64_t count) {
    // The text is fitted again at each change, since 5 and 12000 need different widths.
    if (auto label = countLabel()) kit::setFittingText(*label, std::to_string(count), countBox(), kCountScale);
}

host::Size bagGrid::countBox() const {
    // A tile of 104 by 104 leaves the count 84 by 52: the inset of 10 is taken off both sides.
    host::Size s = getContentSize();
    return {s.width - 2 * kCountInset, s.height / 2};
}

void bagGrid::resetGridView(const tables::RowPtr& row) {
    if (!row) return;
    std::string icon = (*row)[DB_item::col::icon].toText();
    // The icon child is kept and given a new texture on a refill; it is created the first time.
    auto existing = std::dynamic_pointer_cast<host::ui::ImageView>(getChildByTag(g_bagGrid_itemIcon_tag));
    if (!existing) {
        existing = host::ui::ImageView::create();
        addChild(existing, g_bagGrid_itemIcon_tag, g_bagGrid_itemIcon_tag);
    }
    existing->loadTexture(icon, TextureResType::PLIST);
    host::Size s = getContentSize();
    existing->setPosition(s.width / 2, s.height / 2);
}

void bagGrid::SetItemCountView(std::int64_t count) {
    if (countLabel()) return setItemCount(count);
    auto label = host::LabelBMFont::create("", kCountFont);
    // In the lower right corner inside the frame, clear of its border, shrunk to fit when wide.
    label->setAnchorPoint({1, 0});
    // With the anchor at the label's lower right, longer numbers grow to the left, into the tile.
    label->setPosition(getContentSize().width - kCountInset, kCountInset);
    addChild(label, g_bagGrid_itemCount_tag, g_bagGrid_itemCount_tag);
    // The label has to be a child already, because setItemCount() finds it by its tag.
    setItemCount(count);
}

void bagGrid::addClickEvent() {
    // Items whose path column is empty get no handler and stay untouchable.
    if (!pItemData || (*pItemData)[DB_item::col::path].isEmpty()) return;
    setTouchEnabled(true);
    // The handler keeps a copy of the id, so it depends on neither the tile nor its row.
    int id = static_cast<int>(pItemData->id());
    addTouchEventListener([id](host::ui::Widget* w, host::ui::TouchEventType type) {
        itemInfo::followPress(w, type, g_ItemInfo_Type_Item, id);
    });
}
