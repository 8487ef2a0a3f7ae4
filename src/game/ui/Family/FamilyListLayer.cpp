/*
 * Draws families from familyMgr's two lists, the offered one and the search result, and sends the
 * apply, withdraw, found and search requests. Drawing a list clones the row template and records
 * its buttons by family id in buttons_, one map for each list. A button carries its state in its
 * widget name: showButton writes the name, onWidgetTouch reads it back to choose between applying
 * and withdrawing, and flip rewrites it after a successful reply. familyView's checks run before
 * these requests, and replies that touch the widgets are guarded against the screen having closed.
 */
#include "game/ui/Family/FamilyListLayer.h"

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/familyDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Family/FamilyView.h"
#include "game/ui/Family/FamilyWidgets.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FullScreen.h"
#include "game/ui/kit/NumberLabel.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/PopUp.h"
#include "host/ui/ImageView.h"

namespace {

constexpr const char* kInputFont = "fonts/arial.ttf";
constexpr const char* kCostFont = "fonts/activityChargeNum.fnt";
constexpr const char* kApplyCaption = "ui_zhuzi_wz_sq.png";
constexpr const char* kWithdrawCaption = "ui_zhuzi_wz_cx.png";
constexpr float kNameWidth = 284;  // inside the name plate

// The names showButton gives to a button whose family has been applied to. The two functions must
// agree, or a tap would send the wrong request.
bool isWithdraw(const std::string& name) { return name == "Btn_Cancel" || name == "Btn_SearchCancel"; }

}  // namespace

familyListLayer::familyListLayer() {
    setName("familyListLayer");
    familyWidgets::loadSheets();
    kit::readableCaptions(showFullScreen(kLayoutFile, kit::kBlurredBackdrop, LayerPriority::NORMAL_UI_PRIORITY,
                                         kit::kBlurredBackdropOver));
    // Kept as the source that drawList clones rows from, and hidden so that the template itself
    // does not show as a row.
    template_ = widget(kRowTemplate);
    if (template_) template_->setVisible(false);
    for (int tag : {kListTab, kCreateTab, kSearchTab}) listen(widget(tag));
    onTap(kFoundButton, [this] { found(); });
    onTap(kSearchButton, [this] { search(); });
    onTap(kChooseIcon, [] { smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Create_Family); });
    // addTextInput may leave the pointer null, so found and search test name_ and id_ before they
    // read them.
    name_ = kit::addTextInput(
        widget(kNameHolder),
        {familyView::kNamePlaceholder, kInputFont, 20, std::size_t(g_Family_Text_MaxLength), kNameInput}, kLayoutFile);
    id_ = kit::addTextInput(
        widget(kIdHolder), {familyView::kIdPlaceholder, kInputFont, 20, std::size_t(g_Family_Text_MaxLength), kIdInput},
        kLayoutFile);
    if (auto holder = widget(kCostHolder)) {
        auto size = holder->getContentSize();
        auto cost = kit::numberLabel(*holder, kCostLabel, kCostFont, {size.width, size.height / 2}, {1, 0.5f});
        cost->setString(std::to_string(g_Create_Family_Cost));
    }
    // Return presses the button of the tab shown: found on the create tab, search on the search tab.
    onKeys(
        [this] {
            if (tab_ == kCreateTab) found();
            if (tab_ == kSearchTab) search();
        },
        {});
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    // The first draw waits for this reply, because the rows are read from familyMgr's list. On
    // failure applyTab is not called from here.
    familyMgr::requestGetFamilyList(guarded<int>([this](int result) {
        if (result != 0) return;
        drawn_ = true;
        applyTab();
    }));
}

void familyListLayer::onEnter() {
    kit::ScreenBase::onEnter();
    // The emblem is chosen on another screen, which hands its id back as argument 0 of this event.
    // onExit unregisters the same event and owner, so the pair must stay matched.
    eventmgr::registerEvent(g_Event_Reset_FamilyIcon, this, guarded<const EventArgs&>([this](const EventArgs& args) {
                                chooseIcon(eventArg<int>(args, 0));
                            }));
}

void familyListLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Reset_FamilyIcon, this);
    kit::ScreenBase::onExit();
}

void familyListLayer::onWidgetTouch(host::ui::Widget* sender, host::ui::TouchEventType type) {
    if (!sender) return;
    int tag = sender->getTag();
    if (tag >= kListTab && tag <= kSearchTab) {
        // Tabs react as the finger goes down, while row buttons go through kit::pressed. Touching
        // the open tab plays the sound but does not redraw its rows.
        if (type != host::ui::TouchEventType::BEGAN) return;
        amgr::playEffect("ui_change.mp3");
        if (tag != tab_) selectTab(tag);
        return;
    }
    // A row button's tag is kRowBase plus the family id, so the subtraction gives the id back:
    // family 37 has the tag kRowBase + 37. The name tells which of the two requests to make.
    if (tag > familyWidgets::kRowBase && kit::pressed(sender, type))
        tapRow(tag - familyWidgets::kRowBase, isWithdraw(sender->getName()));
}

void familyListLayer::selectTab(int tag) {
    if (tag < kListTab || tag > kSearchTab) return;
    tab_ = tag;
    applyTab();
}

// Showing a list tab rebuilds its rows from familyMgr, so the buttons take the current application
// state. The create tab has no rows to draw.
void familyListLayer::applyTab() {
    familyWidgets::showTabs(root_, kListTab, 3, tab_, kFirstCaption, kListPanel);
    if (tab_ == kListTab) drawList(false);
    if (tab_ == kSearchTab) drawList(true);
}

void familyListLayer::drawList(bool searchList) {
    auto scroll = widget(searchList ? kSearchView : kListView);
    // The old rows go first and buttons_ is emptied with them, so that flip does not reach buttons
    // of rows that have been removed. This happens even when the template is absent, which leaves
    // an empty list.
    familyWidgets::clearRows(scroll);
    auto& buttons = buttons_[searchList ? 1 : 0];
    buttons.clear();
    if (!template_ || !scroll) return;
    std::vector<host::ui::WidgetPtr> rows;
    int n = searchList ? familyMgr::GetSearchListCount() : familyMgr::GetFamilyListCount();
    // Positions in familyMgr's lists start at 1. A null record is skipped and leaves no gap,
    // because placeRows gets just the rows that were built.
    for (int p = 1; p <= n; ++p) {
        const FamilyListRecord* f =
            searchList ? familyMgr::GetSearchFamilyInfoByIndex(p) : familyMgr::GetFamilyInfoByIndex(p);
        if (!f) continue;
        int tag = familyWidgets::kRowBase + int(f->nId);
        auto row = kit::rowFrom(template_, tag);
        familyWidgets::setText(row, kRowName, f->strName, kNameWidth);
        familyWidgets::setText(row, kRowLevel, "Lv " + std::to_string(f->nLevel));
        familyWidgets::setText(row, kRowMembers, "成员：" + familyView::countText(f->nMemberCount, f->nConfigMember));
        familyWidgets::setEmblem(host::ui::seekWidgetByTag(row, kRowIcon), f->nIconId);
        if (auto button = host::ui::seekWidgetByTag(row, kRowButton)) {
            // The button is found by its template tag and then takes the row's tag, so kRowButton
            // no longer finds it afterwards. Later access goes through buttons_.
            button->setTag(tag);
            listen(button);
            buttons.emplace(f->nId, button);
        }
        rows.push_back(row);
    }
    for (const auto& [id, button] : buttons) showButton(button, searchList, familyHasApplied(id, searchList));
    familyWidgets::placeRows(scroll, rows, kRowPitch, kRowMargin);
}

// Looks the family up again in the list being drawn. A family that is not there counts as not
// applied, so its button offers to apply.
bool familyListLayer::familyHasApplied(std::int64_t familyId, bool searchList) {
    int n = searchList ? familyMgr::GetSearchListCount() : familyMgr::GetFamilyListCount();
    for (int p = 1; p <= n; ++p) {
        const FamilyListRecord* f =
            searchList ? familyMgr::GetSearchFamilyInfoByIndex(p) : familyMgr::GetFamilyInfoByIndex(p);
        if (f && f->nId == familyId) return f->nHasApply == 1;
    }
    return false;
}

void familyListLayer::showButton(const host::ui::WidgetPtr& button, bool searchList, bool applied) {
    // The name is the button's state as well as its label for the list it stands in: applied on
    // the search list gives Btn_SearchCancel, which isWithdraw reads as a withdrawal on the next
    // tap.
    button->setName(applied ? (searchList ? "Btn_SearchCancel" : "Btn_Cancel")
                            : (searchList ? "Btn_SearchApply" : "Btn_Apply"));
    if (auto caption = host::ui::seekWidgetByTag<host::ui::ImageView>(button, kButtonCaption))
        kit::loadCaption(*caption, applied ? kWithdrawCaption : kApplyCaption);
}

void familyListLayer::flip(std::int64_t familyId, bool applied) {
    // Index 0 is the offered list and 1 the search result. equal_range covers a family drawn on
    // one, on both or on neither, where the loop simply does nothing.
    for (int k = 0; k < 2; ++k) {
        auto [from, to] = buttons_[k].equal_range(familyId);
        for (auto it = from; it != to; ++it) showButton(it->second, k == 1, applied);
    }
}

std::vector<host::ui::WidgetPtr> familyListLayer::buttonsOf(std::int64_t familyId) const {
    std::vector<host::ui::WidgetPtr> out;
    for (const auto& buttons : buttons_) {
        auto [from, to] = buttons.equal_range(familyId);
        for (auto it = from; it != to; ++it) out.push_back(it->second);
    }
    return out;
}

void familyListLayer::tapRow(std::int64_t familyId, bool withdraw) {
    // The check is told whether this is a withdrawal as well as the cooldown and application
    // figures, so the rules can differ between the two actions.
    auto check = familyView::applyCheck(netmgr::getSystemTime(), familyMgr::GetLastQuitTime(),
                                        familyMgr::getApplyFamilyCount(), withdraw);
    if (check == familyView::Apply::Cooldown) return smgr::OpenPopBar(familyView::kCooldownText);
    if (check == familyView::Apply::Limit) return smgr::OpenPopBar(familyView::kApplyLimitText);
    // The buttons change after the server agrees; a failure leaves them as they were. After an
    // application withdraw is false, so flip gets true and the button now offers to withdraw.
    auto done = guarded<int>([this, familyId, withdraw](int result) {
        if (result == 0) flip(familyId, !withdraw);
    });
    if (withdraw)
        familyMgr::requestCancelApplyFamily(std::move(done), familyId);
    else
        familyMgr::requestApplyFamily(std::move(done), familyId);
}

void familyListLayer::found() {
    // The name is read once, and the same string is checked and sent, so the request cannot differ
    // from what passed the check.
    std::string name = name_ ? name_->getString() : "";
    switch (familyView::foundCheck(netmgr::getSystemTime(), familyMgr::GetLastQuitTime(), player::getMoney(), name,
                                   familyWidgets::hasEmblem(iconId_))) {
        case familyView::Found::Cooldown: return smgr::OpenPopBar(familyView::kCooldownText);
        case familyView::Found::NoDiamonds: return smgr::openScreen(g_common_ui_consume_guide, g_Virtual_Item_Money);
        case familyView::Found::NoName: return smgr::OpenPopBar(familyView::kNoNameText);
        case familyView::Found::NoIcon: return smgr::OpenPopBar(familyView::kNoIconText);
        case familyView::Found::Send: break;
    }
    // This callback is not guarded and captures nothing from the screen, because it must still
    // open the family screen after this one has closed. Closing the screens comes first, so that
    // the new one is not closed with them.
    familyMgr::requestCreateFamily(
        [](int result) {
            // Founded: the player's family screen takes the list's place, whether or not it still stands.
            if (result != 0) return;
            smgr::closeAllUILayer();
            familyMgr::OpenFamilyUI(true);
        },
        iconId_, name, g_Create_Family_Cost);
}

void familyListLayer::search() {
    auto check = familyView::searchCheck(id_ ? id_->getString() : "");
    // A toast means the typed text was turned down; otherwise check.id holds the id to ask for.
    if (check.toast) return smgr::OpenPopBar(check.toast);
    familyMgr::requestSearchFamily(guarded<int>([this](int result) {
                                       if (result != 0) return;
                                       // A search that finds no family shows the notice and
                                       // returns before drawList, so the rows already on the panel
                                       // stay until the tab is drawn again.
                                       if (familyMgr::GetSearchListCount() == 0)
                                           return smgr::OpenPopBar(familyView::kNoSuchFamilyText);
                                       drawList(true);
                                   }),
                                   check.id);
}

void familyListLayer::chooseIcon(std::int64_t iconId) {
    // found sends this id with the name. Until an emblem is chosen it is 0, and found leaves it to
    // hasEmblem whether the id will do.
    iconId_ = iconId;
    familyWidgets::setEmblem(widget(kIconFrame), iconId);
}
