/*
 * Shows a list of rewards as a centred grid of named tiles and runs a callback once when the
 * player confirms. The constructor filters the rewards, builds the pop-up and draws the cells;
 * onEnter plays the opening and starts the guide. Confirm and Escape both set leaving_, which
 * blocks further input, and then go through playExitAni to close, but only confirm runs the
 * callback.
 */
#include "game/ui/Dialog/ConfirmItemDialog.h"

#include <algorithm>
#include <iterator>

#include "game/common/log.h"
#include "game/common/rewardKind.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/Label.h"
#include "host/actions/Actions.h"

namespace rewardPlacement {

// Centres for the cells around the container's origin, row by row from the top left. A single
// entry gives (0, 0). The column count comes from the entries, so a short list is centred, while
// an incomplete last row starts at the left edge of the grid.
std::vector<host::Vec2> places(int entries, host::Size cell) {
    std::vector<host::Vec2> out;
    if (entries <= 0) return out;
    int drawn = std::min(entries, kMaxCells);
    int columns = std::min(entries, kColumns);
    int rows = (drawn + kColumns - 1) / kColumns;
    float w = cell.width, h = cell.height;
    float x0 = -(w * float(columns) + kGap * float(columns - 1)) / 2 + w / 2;
    float y0 = (h * float(rows) + kGap * float(rows - 1)) / 2 - h / 2;
    for (int i = 0; i < drawn; ++i) {
        int c = i % kColumns, r = i / kColumns;
        out.push_back({x0 + (w + kGap) * float(c), y0 - float(r) * (h + kGap)});
    }
    return out;
}

}  // namespace rewardPlacement

namespace {
// Room under a tile for its name, which stands 10 below the tile's bottom edge; the cell's size
// includes it, so the names of one row never run into the tiles of the next.
constexpr float kNameRoom = 30;

// A cell: the tile with its name below it.
host::NodePtr cellOf(const RewardEntry& e) {
    host::ui::WidgetPtr tile;
    std::string name;
    if (e.kind == 0) {
        auto row = DB_item::getDataById(e.id);
        // An item missing from the table yields a null cell, which drawItem must allow for.
        if (!row) return nullptr;
        auto item = bagGrid::create(row);
        item->SetItemCountView(e.count);
        tile = item;
        name = (*row)[DB_item::col::name].toText();
    } else {
        tile = fellowGrid::create(e.id, g_Role_Type_UnCallFellow, true);
        // A missing career row costs only the name; the tile is still shown.
        if (auto career = DB_career::getDataById(e.id)) name = (*career)[DB_career::col::name].toText();
    }
    host::Size s = tile->getContentSize();
    // The tile moves up by the name's room. A tile of 100 by 100 gives a holder of 100 by 130 with
    // the tile's centre at (50, 80).
    tile->setPosition(s.width / 2, kNameRoom + s.height / 2);
    auto holder = host::Node::create();
    holder->setContentSize({s.width, s.height + kNameRoom});
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->addChild(tile);
    if (!name.empty()) {
        auto label = host::Label::createWithSystemFont(name, "", 20);
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(s.width / 2, kNameRoom - 10);
        holder->addChild(label, 100, confirmItemDialog::kNameTag);
    }
    return holder;
}
}  // namespace

confirmItemDialog::confirmItemDialog(std::any rewards, std::function<void()> onConfirm)
    : onConfirm_(std::move(onConfirm)) {
    setName("confirmItemDialog");
    // The rewards come as std::any. A value of another type leaves the list empty, and entries
    // whose kind is unknown are dropped, so cellOf sees known kinds only.
    if (auto* list = std::any_cast<std::vector<RewardEntry>>(&rewards))
        std::copy_if(list->begin(), list->end(), std::back_inserter(rewards_),
                     [](const RewardEntry& e) { return rewardKind::of(e.kind, "reward dialog").has_value(); });
    showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY);
    panel_ = widget(kPanelTag);
    container_ = widget(kCellsTag);
    confirm_ = onTap(kConfirmTag, [this] {
        if (!leaving_) onConfirmTap();
    });
    // The opening and closing animations need a node to scale, so the layout's root stands in for
    // a missing panel.
    if (!panel_) panel_ = root_;
    if (!confirm_) Log::warn("confirmItemDialog: layout lacks its confirm button", kLayoutFile);
    // Return confirms; Escape closes the dialog without its confirm, as other pop-ups close.
    onKeys(
        [this] {
            // The key presses the button itself, so it takes the same path as a tap, leaving_
            // check included.
            if (confirm_) confirm_->pressFromKey();
        },
        [this] {
            if (leaving_) return;
            leaving_ = true;
            playExitAni();
        });
    drawItem();
    // Nothing below the dialog reacts while it shows.
    swallowAllTouches(LayerPriority::NOMAL_POPUI_PRIORITY);
}

// Builds the cells first, since their size is needed for the places. cells_ keeps its null entries
// so that its indexes match those of places; both stop at kMaxCells.
void confirmItemDialog::drawItem() {
    if (rewards_.empty() || !container_) return;
    int drawn = std::min<int>(static_cast<int>(rewards_.size()), rewardPlacement::kMaxCells);
    for (int i = 0; i < drawn; ++i) cells_.push_back(cellOf(rewards_[std::size_t(i)]));
    auto first = std::find_if(cells_.begin(), cells_.end(), [](const host::NodePtr& c) { return c != nullptr; });
    if (first == cells_.end()) return;
    // The first cell's unscaled size sets the spacing for all of them; kCellScale then shrinks or
    // enlarges each cell about its own centre without moving it.
    auto places = rewardPlacement::places(static_cast<int>(rewards_.size()), (*first)->getContentSize());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i]) continue;  // an entry without a cell leaves its place empty
        cells_[i]->setPosition(places[i]);
        cells_[i]->setScale(rewardPlacement::kCellScale);
        container_->addChild(cells_[i]);
    }
}

void confirmItemDialog::onEnter() {
    host::Layer::onEnter();
    // Remembered so that onExit can put the top buttons back as they were.
    topButtonsShown_ = topMenu::getBtnShowState();
    // The panel grows from a fifth of its size and swings past full size before settling at 1.0,
    // 0.34 seconds in all.
    panel_->setScale(0.2f);
    panel_->runAction(host::Sequence::create(host::ScaleTo::create(0.11f, 1.1f), host::ScaleTo::create(0.09f, 0.95f),
                                             host::ScaleTo::create(0.09f, 1.05f), host::ScaleTo::create(0.05f, 1.0f)));
    doGuide();
}

void confirmItemDialog::onExit() {
    // Drops a callback that was never run, as after Escape, together with whatever it holds.
    onConfirm_ = nullptr;
    smgr::setTopMenuVisible(topButtonsShown_);
    host::Layer::onExit();
}

// The callback may close screens, so keep holds the dialog until this method ends. leaving_ is set
// before it runs, so a second confirm during the callback is ignored, and moving onConfirm_ out
// means it cannot run twice. The guide step is read after the callback and so is the one current
// by then.
void confirmItemDialog::onConfirmTap() {
    auto keep = shared_from_this();
    leaving_ = true;
    if (auto callback = std::move(onConfirm_)) callback();
    playExitAni();
    // Only a step that names this dialog moves on: confirming a reward during another screen's step
    // must not skip that step.
    auto row = guideMgr::getGuideInfoById(guideMgr::getCurGuideId());
    if (row && (guideMgr::rowInt(row, DB_guide::col::bg_tag) == g_common_ui_confirm_item_dialog ||
                isGuideClass(guideMgr::rowText(row, DB_guide::col::bg_class))))
        guideCallback();
}

void confirmItemDialog::playExitAni() {
    // When the animation cannot run (the dialog is off the stage), it leaves at once.
    if (!isRunning()) return close();
    // Stops an opening still in progress, which would otherwise change the scale at the same time
    // as the closing.
    panel_->stopAllActions();
    panel_->runAction(host::Sequence::create(host::ScaleTo::create(0.05f, 1.2f), host::ScaleTo::create(0.15f, 0.2f),
                                             host::CallFunc::create(guarded([this] { close(); }))));
}

void confirmItemDialog::doGuide() {
    widgetGuide::showForCurrentStep(*this, root_.get(), &confirmItemDialog::guideCallback);
}

void confirmItemDialog::guideCallback() {
    guideMgr::doGuideIdJump(guideMgr::getCurGuideId());
    // The step is read again after the jump, so the guide shown belongs to the step the jump left
    // current.
    guideMgr::doLayerGuide(guideMgr::getCurGuideId());
}
