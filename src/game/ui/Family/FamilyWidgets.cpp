/*
 * Draws the parts the family screens have in common by changing widgets that the caller's layout
 * already holds. Most helpers find their target by tag or by a cast and do nothing when it is
 * absent, so callers pass lookups on without testing them. Images and labels added here carry
 * fixed tags, by which a later call finds and updates or replaces them. A list is redrawn by
 * calling clearRows, building the rows, and then calling placeRows.
 */
#include "game/ui/Family/FamilyWidgets.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/layerIds.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/FullScreen.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TextAtlas.h"

namespace familyWidgets {

using host::ui::TextureResType;

namespace {
// Differs from kEmblemTag, so a level label and an emblem under one parent are not mistaken for
// each other.
constexpr int kLevelTag = 56;
constexpr const char* kSheets[] = {kSheet, "Image/Common/OutputCommon_01.plist",
                                   "Image/Icon/Icon/OutputIconHead_02.plist"};
}  // namespace

void loadSheets() {
    for (const char* sheet : kSheets) rmgr::loadSpriteFramesWithFile(sheet, false);
}

void setText(const host::ui::WidgetPtr& root, int tag, const std::string& text, float width) {
    auto w = root ? host::ui::seekWidgetByTag(root, tag) : nullptr;
    if (!w) return;
    if (width > 0)
        kit::setFittingText(*w, text, {width, 0});
    else
        kit::setLabelText(*w, text);
}

bool hasEmblem(std::int64_t iconId) { return DB_corps_head::getDataById(iconId) != nullptr; }

bool setEmblem(const host::ui::WidgetPtr& holder, std::int64_t iconId) {
    auto row = DB_corps_head::getDataById(iconId);
    // Both tests come before any change, so a failed call leaves the old emblem standing.
    if (!holder || !row) return false;
    std::string frame = (*row)[DB_corps_head::col::resouse].toText();
    auto image = std::dynamic_pointer_cast<host::ui::ImageView>(holder->getChildByTag(kEmblemTag));
    if (!image) {
        image = host::ui::ImageView::create(frame, TextureResType::PLIST);
        image->setTag(kEmblemTag);
        auto size = holder->getContentSize();
        image->setPosition(size.width / 2, size.height / 2);
        holder->addChild(image, 1);
    } else {
        image->loadTexture(frame, TextureResType::PLIST);
    }
    return true;
}

void setHead(const host::ui::WidgetPtr& image, std::int64_t iconId) {
    if (auto view = std::dynamic_pointer_cast<host::ui::ImageView>(image))
        view->loadTexture(player::getHeadIconPathByIconId(iconId), TextureResType::PLIST);
}

void setLevel(const host::ui::WidgetPtr& head, int level) {
    if (!head) return;
    // The old label goes first; otherwise each call would stack another number over the last.
    head->removeChildByTag(kLevelTag);
    auto label = host::ui::TextAtlas::create(std::to_string(level), kLevelFont, 15, 20, "0");
    auto size = head->getContentSize();
    // Over the top right corner, clear of the head's name band at its foot.
    label->setAnchorPoint({1, 1});
    // With the anchor at the label's top right corner, longer numbers grow to the left and stay 4
    // units inside the head.
    label->setPosition(size.width - 4, size.height - 4);
    label->setTag(kLevelTag);
    head->addChild(label, 3);
}

void showTabs(const host::ui::WidgetPtr& root, int firstTab, int count, int selected, int firstCaption,
              int firstPanel) {
    constexpr float kOffScreen = -4000;
    for (int k = 0; k < count; ++k) {
        bool on = firstTab + k == selected;
        // Captions come in pairs, hence the step of 2: with firstCaption 30, the third tab (k = 2)
        // has its pair from 34.
        kit::showTab(root, firstTab + k, on, firstCaption + 2 * k);
        if (auto panel = root ? host::ui::seekWidgetByTag(root, firstPanel + k) : nullptr) {
            panel->setVisible(on);
            panel->setPositionX(on ? 0 : kOffScreen);
        }
    }
}

void placeRows(const host::ui::WidgetPtr& scroll, const std::vector<host::ui::WidgetPtr>& rows, float pitch,
               float margin) {
    auto view = std::dynamic_pointer_cast<host::ui::ScrollView>(scroll);
    if (!view) return;
    float content = float(rows.size()) * pitch + margin;
    float viewHeight = view->getContentSize().height;
    view->setBounceEnabled(content > viewHeight);
    // Short lists still fill the view, so their rows start at its top: 3 rows of pitch 100 with
    // margin 10 need 310, and in a view 500 high h is 500.
    float h = std::max(content, viewHeight);
    view->setInnerContainerSize({view->getContentSize().width, h});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        auto size = row->getContentSize();
        auto anchor = row->getAnchorPoint();
        // Positions count up from the bottom, so tops are measured down from h: with h 500, margin
        // 10 and pitch 100 the first two tops are 490 and 390.
        float top = h - margin - float(i) * pitch;
        // The anchor terms place the row's box the same way whatever its anchor: a top of 490, a
        // height of 80 and an anchor y of 0.5 give y 450, the row's middle.
        row->setPosition(view->getContentSize().width / 2 - size.width / 2 + anchor.x * size.width,
                         top - size.height + anchor.y * size.height);
        // A row that already has a parent is only moved, so the same rows can be laid out again.
        if (!row->getParent()) view->addChild(row, 0);
    }
}

void clearRows(const host::ui::WidgetPtr& scroll) {
    auto view = std::dynamic_pointer_cast<host::ui::ScrollView>(scroll);
    if (!view) return;
    // Takes out every child, not just those that placeRows added, so nothing lasting should be
    // kept in the scroll view.
    view->removeAllChildren();
    view->jumpToTop();
}

void ask(const std::string& question, std::function<void()> confirm) {
    smgr::openScreen(g_common_ui_dialog, question, std::string(), std::move(confirm), false);
}

}  // namespace familyWidgets
