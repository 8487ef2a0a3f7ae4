/*
 * Runs the friends screen: three panels, of which one is visible, each with a scrolling list whose
 * rows are built from a hidden template. Data flows one way: a tap sends a request through
 * friendMgr, and its reply redraws rows from the lists friendMgr and friendView hold, so the
 * screen keeps no copy of the records. Rows are rebuilt in a fixed order: clear, addPerson for
 * each record, then finish, which lays them out and puts them in the view. FriendView decides what
 * a button shows and whether a tap may send. Callbacks are wrapped in guarded, and onExit retires
 * them.
 */
#include "game/ui/Friend/UIFriend.h"

#include <algorithm>
#include <vector>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Friend/FriendWidgets.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/PopUp.h"
#include "game/ui/kit/Press.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"

namespace {

using host::ui::TextureResType;
using host::ui::WidgetPtr;

// The only tutorial step guideCallback acts on.
constexpr int kGuideStep = 121;
constexpr host::Color3B kGray{120, 120, 120}, kColour{255, 255, 255};
constexpr float kRowPressed = 0.98f;
constexpr const char* kInputFont = "fonts/arial.ttf";
constexpr float kInputFontSize = 22;
constexpr std::size_t kSearchMaxChars = 32;

// FriendView needs the player's own name both to choose the face of an add button and to judge an
// invitation.
const std::string& ownName() { return netmgr::getCurUserInfo().character_Name; }

WidgetPtr child(const WidgetPtr& parent, int tag) { return parent ? host::ui::seekWidgetByTag(parent, tag) : nullptr; }

}  // namespace

// Finds the parts of each panel, wires the taps, then shows the friends and asks for the data. The
// panel number is added to each base tag: Requests, number 1, has panel 51, list 301 and tab 201.
// The lists stay empty until the reply draws them.
friendLayer::friendLayer() {
    setName("friendLayer");
    friendWidgets::loadSheets();
    showFullScreen(kLayoutFile);
    for (int p = Friends; p <= Add; ++p) {
        auto panel = widget(kPanelBase + p);
        List& list = lists_[p];
        list.view = std::dynamic_pointer_cast<host::ui::ScrollView>(child(panel, kListBase + p));
        list.rowTemplate = child(panel, kTemplateTag);
        if (!list.view || !list.rowTemplate) Log::error("friendLayer: layout lacks a list or its row template", p);
        if (list.rowTemplate) list.rowTemplate->setVisible(false);
        auto tab = widget(kTabBase + p);
        // A missing tab costs only its dot and its tap; the list set up above can still be filled.
        if (!tab) continue;
        tab->setEnabled(true);
        if (auto dot = child(tab, kTabDotTag)) dot->setVisible(false);
        onTap(kTabBase + p, [this, p] { showPanel(Panel(p)); });
    }
    onTap(kCollectAllTag, [this] { collectAll(); });
    onTap(kSearchTag, [this] { search(); });
    searchBox_ = kit::addTextInput(
        widget(kSearchHolderTag),
        {friendView::kSearchPlaceholder, kInputFont, kInputFontSize, kSearchMaxChars, kSearchBoxTag}, kLayoutFile);
    // Every touch stops here but those on the top bar's back and close buttons, which stand above.
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
    showPanel(Friends);
    // Friends, requests and counts are drawn from this one reply. friendsLoaded_ is set here
    // because collectAll does nothing before the friends are known.
    friendMgr::requestFriendInfo(guarded([this] {
        friendsLoaded_ = true;
        drawFriends();
        drawRequests();
        refreshCounts();
    }));
    doGuide();
}

// The deletion confirmed in the detail pop-up arrives through this event. It is heard only between
// onEnter and onExit; an id of 0 is ignored.
void friendLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_Firend_Delete, this, [this](const EventArgs& args) {
        if (auto id = eventArg<std::int64_t>(args, 0)) deleteFriend(id);
    });
}

void friendLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Firend_Delete, this);
    // The choice between recommended and found players is kept in friendView, outside this object,
    // so it is reset here; otherwise the next screen would begin with the search results selected.
    friendView::setAddList(friendView::AddList::Recommended);
    mainLayerMgr::setMainMenuNotify(g_FRIEND_TAG, friendView::mainMenuCount(), g_Tips_Type_Btn);
    // The mask is taken down only when the current step belongs to this screen; one put up for
    // another class stays.
    if (guideMgr::rowText(guideMgr::getGuideInfoById(guideMgr::getCurGuideId()), DB_guide::col::bg_class) ==
        "friendLayer")
        smgr::removeGuideLayer();
    // Gone: replies still on their way change nothing here.
    retire();
    host::Layer::onExit();
}

// Shows one panel and sets every tab to match. The chosen tab takes no touches, so tapping it
// again does not repeat the request below. Choosing Add asks for recommendations each time, and
// the reply puts them in place of search results drawn earlier.
void friendLayer::showPanel(Panel p) {
    panel_ = p;
    for (int i = Friends; i <= Add; ++i) {
        bool chosen = i == p;
        // A hidden panel's widgets take no touches.
        if (auto panel = widget(kPanelBase + i)) panel->setVisible(chosen);
        auto tab = widget(kTabBase + i);
        if (!tab) continue;
        tab->setTouchEnabled(!chosen);
        tab->setBright(!chosen);
        if (auto normal = child(tab, kTabFaceTag)) normal->setVisible(!chosen);
        if (auto selected = child(tab, kTabSelectedTag)) selected->setVisible(chosen);
    }
    if (p != Add) return;
    friendMgr::requestFriendRecommendList(guarded([this] {
        // Opens the way for search(), which does nothing until the first recommendations have
        // arrived.
        recommendLoaded_ = true;
        friendView::setAddList(friendView::AddList::Recommended);
        drawCandidates();
        refreshCounts();
    }));
}

// ---- Rows ---------------------------------------------------------------------------------------------

void friendLayer::clear(List& list) {
    for (auto& [id, row] : list.rows) row->removeFromParent();
    list.rows.clear();
}

template <class Record>
WidgetPtr friendLayer::addPerson(List& list, int tag, const Record& r) {
    // The result is null when no row can be made from the template, and the drawing loops stop at
    // the first null. A row returned from here is filled and can be found by id, but is not in the
    // view until finish adds it.
    auto row = kit::rowFrom(list.rowTemplate, tag);
    if (!row) return nullptr;
    friendWidgets::fillPerson(row, r.headId, r.lvl, r.name, r.vipLvl);
    list.rows[r.id] = row;
    return row;
}

// Stacks the rows downwards from the top of the scroll area, where y grows upwards. Three rows of
// height 100 in a view of height 250 need 3 * (100 + 10) = 330: the first row spans 330 to 230,
// the next 220 to 120.
void friendLayer::finish(List& list, std::vector<WidgetPtr>& order) {
    if (!list.view) return;
    float total = 0;
    for (const auto& row : order) total += row->getContentSize().height + kRowGap;
    auto viewSize = list.view->getContentSize();
    // At least the height of the view, so a short list starts at the top edge instead of the
    // bottom.
    float h = std::max(total, viewSize.height);
    list.view->setInnerContainerSize({viewSize.width, h});
    float top = h;
    for (const auto& row : order) {
        auto size = row->getContentSize();
        auto anchor = row->getAnchorPoint();
        // Corrects for the row's anchor so that the row is centred whatever the anchor is. In a
        // view 500 wide, a row 400 wide with anchor x 0 lands at 250 - 200 = 50, and with anchor x
        // 0.5 at 250.
        row->setPosition(viewSize.width / 2 - (0.5f - anchor.x) * size.width,
                         top - size.height + anchor.y * size.height);
        top -= size.height + kRowGap;
        list.view->addChild(row, 0);
    }
    list.view->jumpToTop();
}

// Rebuilds all friend rows, so it suits a change in who is listed; a change in one gift needs only
// drawGift on the row that rowOf returns.
void friendLayer::drawFriends() {
    List& list = lists_[Friends];
    clear(list);
    std::vector<WidgetPtr> order;
    const auto& friends = friendMgr::getFriendList();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        const FriendRecord& f = friends[i];
        auto row = addPerson(list, kFriendRowBase + int(i) + 1, f);
        if (!row) break;
        // The callbacks keep the id and not the record, because f refers into friendMgr's list,
        // which may have changed by the time of the tap.
        std::int64_t id = f.id;
        kit::pressable(row, guarded([this, id] { openDetail(id); }), kit::kClickSound, kRowPressed);
        if (auto button = child(row, kGiftTag)) kit::pressable(button, guarded([this, id] { giveOrCollect(id); }));
        drawGift(row, f);
        order.push_back(row);
    }
    finish(list, order);
}

// Sets face, touch and status image from the gift status alone, so it serves a new row and one
// already on screen alike.
void friendLayer::drawGift(const WidgetPtr& row, const FriendRecord& f) {
    auto button = std::dynamic_pointer_cast<host::ui::Button>(child(row, kGiftTag));
    if (!button) return;
    auto face = friendView::giftFace(f.status);
    button->loadTextureNormal(face.face, TextureResType::PLIST);
    button->setTouchEnabled(face.enabled);
    if (auto image = std::dynamic_pointer_cast<host::ui::ImageView>(child(button, kStatusImageTag))) {
        image->setVisible(face.onFace);
        // The texture is loaded only when the status image is to be seen; otherwise the hidden
        // image keeps its old one.
        if (face.onFace) image->loadTexture(face.statusImage, TextureResType::PLIST);
    }
}

void friendLayer::drawRequests() {
    List& list = lists_[Requests];
    clear(list);
    std::vector<WidgetPtr> order;
    const auto& requests = friendMgr::getFriendReqList();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const FriendRecord& r = requests[i];
        auto row = addPerson(list, kRequestRowBase + int(i) + 1, r);
        if (!row) break;
        std::int64_t id = r.id;
        if (auto b = child(row, kAgreeTag)) kit::pressable(b, guarded([this, id] { agree(id); }));
        if (auto b = child(row, kRefuseTag)) kit::pressable(b, guarded([this, id] { refuse(id); }));
        order.push_back(row);
    }
    finish(list, order);
}

void friendLayer::drawCandidates() {
    List& list = lists_[Add];
    clear(list);
    std::vector<WidgetPtr> order;
    auto shown = friendView::addList();
    // Both kinds of candidates share the Add panel's list but number their rows apart: the first
    // recommended row has tag 651, the first found row 751.
    int base = shown == friendView::AddList::Found ? kFoundRowBase : kRecommendRowBase;
    const auto& candidates = friendView::candidates(shown);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const FriendCandidateRecord& c = candidates[i];
        auto row = addPerson(list, base + int(i) + 1, c);
        if (!row) break;
        std::int64_t id = c.id;
        if (auto b = child(row, kAddTag)) kit::pressable(b, guarded([this, id] { invite(id); }));
        drawAdd(row, c);
        order.push_back(row);
    }
    finish(list, order);
}

void friendLayer::drawAdd(const WidgetPtr& row, const FriendCandidateRecord& c) {
    auto button = std::dynamic_pointer_cast<host::ui::Button>(child(row, kAddTag));
    if (!button) return;
    auto face = friendView::addFace(c, ownName());
    button->loadTextureNormal(face.face, TextureResType::PLIST);
    button->setTouchEnabled(face.enabled);
    button->setBright(!face.gray);
    // The colour is set in both cases, so a button that was gray returns to full colour when it is
    // redrawn.
    button->setColor(face.gray ? kGray : kColour);
    if (auto image = child(button, kAddImageTag)) {
        image->setVisible(face.imageShown);
        image->setColor(face.gray ? kGray : kColour);
    }
}

// Finds a row by record id, not by position, so replies still hit the right row after a redraw.
// Null also covers a row that has gone in the meantime.
WidgetPtr friendLayer::rowOf(Panel p, std::int64_t id) const {
    const auto& rows = lists_[p].rows;
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : it->second;
}

void friendLayer::refreshCounts() {
    if (auto label = widget(kCollectedTag)) kit::setLabelText(*label, friendView::collectedText());
    if (auto label = widget(kCountTag)) kit::setLabelText(*label, friendView::friendCountText());
    // The dots only show: the tab under them takes the taps.
    if (auto dot = child(widget(kTabBase + Friends), kTabDotTag)) dot->setVisible(friendView::friendsDot());
    if (auto dot = child(widget(kTabBase + Requests), kTabDotTag)) dot->setVisible(friendView::requestsDot());
}

// ---- Taps ---------------------------------------------------------------------------------------------

void friendLayer::giveOrCollect(std::int64_t friendId) {
    auto what = friendView::gift(friendId);
    if (const char* toast = friendView::toastOf(what)) smgr::OpenPopBar(toast);
    if (what != friendView::Gift::Send) return;
    friendMgr::requestGetFriendPower(friendId, guarded([this, friendId] {
                                         const auto& friends = friendMgr::getFriendList();
                                         auto it =
                                             std::find_if(friends.begin(), friends.end(),
                                                          [&](const FriendRecord& f) { return f.id == friendId; });
                                         // Row and record are both looked up again, since the list
                                         // may have been redrawn or the friend removed while the
                                         // request was under way.
                                         if (auto row = rowOf(Friends, friendId); row && it != friends.end())
                                             drawGift(row, *it);
                                         refreshCounts();
                                     }));
}

void friendLayer::collectAll() {
    if (!friendsLoaded_) return;
    auto what = friendView::collectAll();
    if (const char* toast = friendView::toastOf(what)) smgr::OpenPopBar(toast);
    if (what != friendView::CollectAll::Send) return;
    // One reply can change many gifts but not who is listed, so the existing rows are repainted in
    // place and finish does not jump the list back to the top.
    friendMgr::requestGetAllFriendPower(guarded([this] {
        for (const auto& f : friendMgr::getFriendList())
            if (auto row = rowOf(Friends, f.id)) drawGift(row, f);
        refreshCounts();
    }));
}

// Redraws both lists, because an accepted player leaves the requests and joins the friends; refuse
// needs only the requests.
void friendLayer::agree(std::int64_t playerId) {
    friendMgr::requestFriendAgreeInvite(playerId, guarded([this] {
                                            drawRequests();
                                            drawFriends();
                                            refreshCounts();
                                        }));
}

void friendLayer::refuse(std::int64_t playerId) {
    friendMgr::requestFriendRefuseInvite(playerId, guarded([this] {
                                             drawRequests();
                                             refreshCounts();
                                         }));
}

void friendLayer::invite(std::int64_t playerId) {
    // The list on show is remembered with the request, so that the reply can tell whether the
    // panel has switched between recommended and found players since.
    auto shown = friendView::addList();
    auto what = friendView::add(shown, playerId, ownName());
    if (const char* toast = friendView::toastOf(what)) smgr::OpenPopBar(toast);
    if (what != friendView::Add::Send) return;
    friendMgr::requestFriendSendInvite(
        playerId, guarded([this, playerId, shown] {
            const auto& list = friendView::candidates(shown);
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const FriendCandidateRecord& c) { return c.id == playerId; });
            // Redraws only while the same list is still on show. The same player may appear in
            // both lists, so finding a row by id is not enough to tell which list it came from.
            if (auto row = rowOf(Add, playerId); row && it != list.end() && shown == friendView::addList())
                drawAdd(row, *it);
        }));
}

void friendLayer::search() {
    if (!recommendLoaded_) return;
    // The manager refuses an empty box with its toast and sends nothing.
    friendMgr::requestSearchFriend(searchBox_ ? searchBox_->getString() : "", guarded([this] {
                                       // The list is switched before drawing, because
                                       // drawCandidates asks friendView which one to show.
                                       friendView::setAddList(friendView::AddList::Found);
                                       drawCandidates();
                                   }));
}

// Called through the deletion event; the row goes only after the reply, when the list is drawn
// anew.
void friendLayer::deleteFriend(std::int64_t friendId) {
    friendMgr::requestFriendDelete(friendId, guarded([this] {
                                       drawFriends();
                                       refreshCounts();
                                   }));
}

void friendLayer::openDetail(std::int64_t friendId) { smgr::openScreen(g_common_ui_friend_detail, friendId); }

// ---- Tutorial -----------------------------------------------------------------------------------------

void friendLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row || !root_ || guideMgr::rowText(row, DB_guide::col::bg_class) != "friendLayer") return;
    // Without the step's widget the step does not hold the player here.
    auto target = widget(guideMgr::rowInt(row, DB_guide::col::widget_tag));
    if (!target) return;
    widgetGuide::showForScreen(*this, step, guideMgr::widgetRect(target.get(), row), &friendLayer::guideCallback);
}

// Runs when the masked widget is tapped: advances the tutorial and opens the Add panel itself,
// then removes the mask. In any step but 121 it changes nothing.
void friendLayer::guideCallback() {
    if (guideMgr::getCurGuideId() != kGuideStep) return;
    guideMgr::modifyCurGuideId(1);
    showPanel(Add);
    smgr::removeGuideLayer();
}
