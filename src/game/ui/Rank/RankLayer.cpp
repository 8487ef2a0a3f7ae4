/*
 * Shows the ranking screen: a menu of categories, the selected one opened into a drawer of lists,
 * beside a board with the rows of the chosen list. menu_ holds the selection and answers each tap
 * with an action, which act() carries out by rebuilding the menu or showing a list. showList draws
 * from rankmgr's data when it is there and otherwise requests it and draws on arrival. drawList
 * reports back through menu_.drawn(), and a failed request goes through menu_.failed() to act()
 * again.
 */
#include "game/ui/Rank/RankLayer.h"

#include <any>
#include <string>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/rankManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Arena/ArenaWidgets.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/Press.h"
#include "host/actions/IntervalActions.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"

namespace {

using host::ui::TextureResType;
using host::ui::WidgetPtr;

constexpr int kPriority = LayerPriority::NORMAL_UI_PRIORITY;
constexpr const char* kCategoryOn = "ui_paihan_da_andi01.png";
constexpr const char* kCategoryOff = "ui_paihan_da_andi02.png";
constexpr const char* kListOn = "ui_paihan_xiao_andi01.png";
constexpr const char* kListOff = "ui_paihan_xiao_andi02.png";
constexpr host::Color3B kHighlight{255, 221, 138};
// Heights in the menu: the space above the first category, the slot of a category button, the slot
// of a list button, and what an open drawer adds to its lists, half above and half below them.
constexpr float kMenuTop = 12, kCategoryGap = 55, kListGap = 48, kDrawerMargin = 8;
// The boxes the row's texts fit in: the name up to the caption, the value up to the row's end.
constexpr host::Size kNameBox{215, 30}, kValueBox{130, 40};
// The own place's texts, each in its half of the panel.
constexpr host::Size kMineBox{280, 36};

// Null both for a missing widget and for one that is not a scroll view, so callers need a single
// check.
host::ui::ScrollView* scrollOf(const WidgetPtr& w) { return dynamic_cast<host::ui::ScrollView*>(w.get()); }

void setImage(const WidgetPtr& w, const char* image) {
    if (auto button = std::dynamic_pointer_cast<host::ui::Button>(w))
        button->loadTextureNormal(image, TextureResType::PLIST);
}

void setTitleColour(const WidgetPtr& w, host::Color3B colour) {
    if (auto button = std::dynamic_pointer_cast<host::ui::Button>(w)) button->setTitleColor(colour);
}

void setText(const WidgetPtr& row, int tag, const std::string& text, host::Size box = {}) {
    auto w = host::ui::seekWidgetByTag(row, tag);
    if (!w) return;
    // A box without width, the default, means plain text; otherwise the text is fitted to the box,
    // starting from the widget's present scale.
    if (box.width > 0)
        kit::setFittingText(*w, text, box, w->getScaleX());
    else
        kit::setLabelText(*w, text);
}

}  // namespace

rankLayer::rankLayer() {
    setName("rankLayer");
    // The medals of the first three places stand on the arena's sheet.
    arenaWidgets::loadSheet();
    showFullScreen(kLayoutFile);
    menuView_ = widget(kMenuTag);
    boardView_ = widget(kBoardTag);
    mine_ = widget(kMineTag);
    categoryTemplate_ = widget(kCategoryTemplateTag);
    listTemplate_ = widget(kListTemplateTag);
    drawerTemplate_ = widget(kDrawerTemplateTag);
    rowTemplate_ = widget(kRowTemplateTag);
    // The templates serve only as patterns for kit::rowFrom and are not shown themselves.
    for (const auto& t : {categoryTemplate_, listTemplate_, drawerTemplate_, rowTemplate_, widget(kGlowTag)})
        if (t) t->setVisible(false);
    // The drawer and glow templates are not required: the menu works without them and just leaves
    // those parts out.
    if (!scrollOf(menuView_) || !scrollOf(boardView_) || !categoryTemplate_ || !listTemplate_ || !rowTemplate_)
        Log::error("rankLayer: the layout lacks its views or templates", kLayoutFile);
    // Touches that no widget takes stop here.
    registerScriptTouchHandler([](host::TouchPhase, host::Vec2) { return true; }, kPriority, true);
    setTouchEnabled(true);
    // Comes last because building the menu needs the views and templates found above.
    act(menu_.open());
}

void rankLayer::onExit() {
    // A board that arrives after the screen has gone draws nothing.
    retire();
    rankmgr::clearRankInfo();
    kit::ScreenBase::onExit();
}

// Categories count from 1. The result is null outside the range and for a category whose button
// has not been built.
WidgetPtr rankLayer::categoryButton(int category) const {
    if (category < 1 || std::size_t(category) > categories_.size()) return nullptr;
    return categories_[std::size_t(category) - 1];
}

// Looks through the lists of every category, including those now hidden. A list's buttons exist
// only once its category has been opened, so null can also mean that it has not been opened yet.
WidgetPtr rankLayer::listButton(int subType) const {
    for (const auto& lists : lists_)
        for (const auto& b : lists)
            if (b && b->getTag() == kListTagBase + subType) return b;
    return nullptr;
}

WidgetPtr rankLayer::row(int position) const {
    if (position < 1 || std::size_t(position) > rows_.size()) return nullptr;
    return rows_[std::size_t(position) - 1];
}

// BuildMenu and RestoreMenu lay out the same menu; only BuildMenu goes on to show the list, while
// RestoreMenu leaves the board as it is and just marks the selection.
void rankLayer::act(rankView::Menu::Do what) {
    switch (what) {
        case rankView::Menu::Do::BuildMenu: return buildMenu(true);
        case rankView::Menu::Do::ShowList: return showList();
        case rankView::Menu::Do::RestoreMenu: return buildMenu(false);
        case rankView::Menu::Do::Nothing: return;
    }
}

void rankLayer::onWidgetTouch(host::ui::Widget* sender, host::ui::TouchEventType type) {
    // The menu answers as the touch begins.
    if (type != host::ui::TouchEventType::BEGAN || !sender) return;
    amgr::playEffect(kit::kClickSound);
    // The name tells the two kinds of button apart, and the tag is read accordingly: a category
    // button carries its number, a list button kListTagBase plus its sub-type.
    if (sender->getName() == kCategoryName)
        act(menu_.tapCategory(sender->getTag()));
    else if (sender->getName() == kListName)
        act(menu_.tapList(sender->getTag() - kListTagBase));
}

// Lays out the whole menu again for the current selection. Buttons and drawers are made the first
// time they are needed and afterwards only moved, shown or hidden, so repeated taps add no further
// widgets.
void rankLayer::buildMenu(bool show) {
    auto* view = scrollOf(menuView_);
    if (!view) return;
    for (auto& lists : lists_)
        for (auto& b : lists) {
            // All lists and drawers are put away first; the loop below brings back only those of
            // the selected category. Touch goes off along with visibility and is switched on again
            // there.
            b->setVisible(false);
            b->setTouchEnabled(false);
        }
    for (auto& d : drawers_)
        if (d) d->setVisible(false);

    int n = int(DB_rankList::getTotalRankCount());
    categories_.resize(std::size_t(n));
    lists_.resize(std::size_t(n));
    drawers_.resize(std::size_t(n));
    int selected = menu_.category();
    auto open = DB_rankList::getDataById(selected);
    // The number of open lists enters the content height, so that the scroll range covers the
    // drawer; it is 0 when the selected category has no record.
    int s = open ? int(open->subRankList.size()) : 0;
    float width = view->getContentSize().width;
    auto content = rankView::menuContent(n, s, view->getContentSize().height);
    view->setInnerContainerSize({width, content.height});
    view->setBounceEnabled(content.bounce);

    // The cursor runs down from the top of the content. With height H and category 1 open with two
    // lists, category 1 is centred at H - 39.5, the lists at H - 91 and H - 139, and category 2 at
    // H - 198.5.
    float cursor = content.height - kMenuTop;
    for (int i = 1; i <= n; ++i) {
        auto record = DB_rankList::getDataById(i);
        // A category without a record takes no space, as the cursor has not moved yet.
        if (!record) continue;
        auto& button = categories_[std::size_t(i) - 1];
        if (!button && categoryTemplate_) {
            button = kit::rowFrom(categoryTemplate_, i);
            button->setName(kCategoryName);
            if (auto b = std::dynamic_pointer_cast<host::ui::Button>(button)) b->setTitleText(record->name);
            listen(button);
            view->addChild(button, 2);
        }
        if (!button) continue;
        bool on = i == selected;
        setImage(button, on ? kCategoryOn : kCategoryOff);
        setTitleColour(button, on ? kHighlight : host::Color3B::white());
        button->setPosition(width / 2, cursor - kCategoryGap / 2);
        cursor -= kCategoryGap;
        if (!on) continue;

        auto& lists = lists_[std::size_t(i) - 1];
        if (lists.empty() && listTemplate_) {
            for (const auto& sub : record->subRankList) {
                int subType = sub.subType ? int(*sub.subType) : 0;
                auto b = kit::rowFrom(listTemplate_, kListTagBase + subType);
                b->setName(kListName);
                if (auto button = std::dynamic_pointer_cast<host::ui::Button>(b)) button->setTitleText(sub.name);
                listen(b);
                view->addChild(b, 2);
                lists.push_back(b);
            }
        }
        float drawerTop = cursor;
        for (auto& b : lists) {
            b->setVisible(true);
            b->setTouchEnabled(true);
            b->setPosition(width / 2, cursor - kListGap / 2);
            cursor -= kListGap;
        }
        auto& drawer = drawers_[std::size_t(i) - 1];
        if (!drawer && drawerTemplate_) {
            drawer = kit::rowFrom(drawerTemplate_, 0);
            view->addChild(drawer, 1);
        }
        if (drawer) {
            // Two lists give a drawer 2 * 48 + 8 = 104 high. Its centre is set so that it reaches
            // 4 points above the first list's slot and 4 below the last one's.
            float h = float(lists.size()) * kListGap + kDrawerMargin;
            drawer->setContentSize({drawer->getContentSize().width, h});
            drawer->setPosition(width / 2, drawerTop + kDrawerMargin / 2 - h / 2);
            drawer->setVisible(true);
        }
        cursor -= kDrawerMargin;
    }
    if (show)
        showList();
    else
        markSelected();
}

void rankLayer::markSelected() {
    auto* view = scrollOf(menuView_);
    // With category 0 the unsigned subtraction wraps to the largest value, which the range check
    // on the next line turns away.
    auto open = std::size_t(menu_.category()) - 1;
    if (!view || open >= lists_.size()) return;
    WidgetPtr selected;
    for (const auto& b : lists_[open]) {
        bool on = b->getTag() == kListTagBase + menu_.subType();
        setImage(b, on ? kListOn : kListOff);
        // All lists of the drawer share the highlight colour; only the background image sets the
        // selected one apart.
        setTitleColour(b, kHighlight);
        if (on) selected = b;
    }
    if (!glow_) {
        if (auto glowTemplate = widget(kGlowTag)) {
            glow_ = kit::rowFrom(glowTemplate, 0);
            glow_->setName(kGlowName);
            // The glow lies above the buttons, so it must not take the touches meant for the list
            // beneath it.
            glow_->setTouchEnabled(false);
            view->addChild(glow_, 3);
        }
    }
    if (!glow_) return;
    glow_->setVisible(selected != nullptr);
    // Takes the button's position as it is now, so buildMenu has to place the lists before it
    // calls this.
    if (selected) glow_->setPosition(selected->getPosition());
}

void rankLayer::showList() {
    markSelected();
    int subType = menu_.subType();
    // Data already held by the manager is drawn at once, without another request.
    if (rankmgr::getRequestByRankType(subType)) {
        drawList();
        return;
    }
    rankmgr::getRquestHttpDataByType(subType, guarded([this, subType] {
                                         // The player may have picked another list while the
                                         // request was under way. If list 1 was requested and list
                                         // 2 is now selected, the answer for list 1 draws nothing.
                                         if (menu_.subType() == subType) drawList();
                                     }),
                                     guarded<int>([this](int) { act(menu_.failed()); }));
}

void rankLayer::drawList() {
    auto* view = scrollOf(boardView_);
    int subType = menu_.subType();
    if (!view) {
        // Reported even when there is no board to draw on, so both ways out of this method tell
        // the menu.
        menu_.drawn();
        return;
    }
    for (const auto& r : rows_) r->removeFromParent();
    rows_.clear();

    bool showMine = DB_rankList::getShowMyRankByTypes(menu_.category(), subType);
    float width = view->getContentSize().width;
    // The board's height depends on whether the own place is shown, so it is set again for every
    // list.
    view->setContentSize({width, rankView::boardHeight(showMine)});
    if (mine_) {
        mine_->setVisible(showMine);
        auto texts = rankView::mineOf(subType, rankmgr::getMyRankInfoBySubType(subType));
        setText(mine_, kMineRankTag, texts.rank, kMineBox);
        setText(mine_, kMineValueTag, texts.value, kMineBox);
    }
    int m = rankmgr::getRankCountBySubType(subType);
    auto content = rankView::boardContent(m, showMine);
    view->setInnerContainerSize({width, content.height});
    view->setBounceEnabled(content.bounce);

    for (int i = 1; i <= m; ++i) {
        const RankRowRecord* info = rankmgr::getRankInfoByIndex(subType, i);
        // A place without a record is skipped but keeps its gap, because y is computed from i and
        // not from the rows drawn.
        if (!info || !rowTemplate_) continue;
        auto r = kit::rowFrom(rowTemplate_, i);
        r->setName(kRowName);
        arenaWidgets::setRankMark(host::ui::seekWidgetByTag(r, kRowMarkTag), i, 1);
        setText(r, kRowNameTag, rankView::nameOf(subType, *info), kNameBox);
        setText(r, kRowLevelTag, "Lv " + std::to_string(info->nCLvl));
        setText(r, kRowCaptionTag, rankView::captionOf(subType));
        setText(r, kRowValueTag, std::to_string(rankView::valueOf(subType, *info)), kValueBox);
        if (rankView::rowOpensCard(subType))
            kit::pressable(r, guarded([this, i] { openRow(i); }));
        else
            r->setTouchEnabled(false);
        // y is the row's lower edge: the first row stands one row height below the top of the
        // content.
        float y = content.height - float(i) * rankView::kRowHeight;
        float slide = rankView::slideTime(i);
        // A row with a slide time starts one board width to the right and moves in; the others are
        // put in place directly.
        if (slide > 0) {
            r->setPosition(width, y);
            r->runAction(host::MoveTo::create(slide, {0, y}));
        } else {
            r->setPosition(0, y);
        }
        view->addChild(r, 0);
        rows_.push_back(r);
    }
    view->jumpToTop();
    menu_.drawn();
}

void rankLayer::openRow(int position) {
    // The menu can refuse row taps, and the record is checked again because the data may have
    // changed since the row was drawn.
    if (!menu_.mayTapRow()) return;
    const RankRowRecord* info = rankmgr::getRankInfoByIndex(menu_.subType(), position);
    if (!info || !rankView::rowOpensCard(menu_.subType())) return;
    rankmgr::setSelectRank(position);
    // The record is copied into the argument, so the opened screen does not depend on the
    // manager's list staying as it is.
    smgr::openScreen(g_common_ui_arena_playerinfo_rank, std::any(*info));
}
