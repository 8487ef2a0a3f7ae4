/*
 * Builds and runs the main menu, which exists once and is held in the file-wide state g. get
 * builds it on first use: table records become buttons placed by mainMenuView, then release drops
 * everything so that the next get starts afresh. A tap goes through pressable to act, which plays
 * the sound, checks the unlock and opens a layer, folds the menu or shows a toast. While the menu
 * is on stage, events refresh its dots, head texts, avatar and first-recharge button. Widgets are
 * found again by tag under g.root.
 */
#include "game/ui/GameMain/MainMenu.h"

#include <map>
#include <vector>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"
#include "game/ui/GameMain/MainMenuView.h"
#include "game/ui/GuidedLayer.h"
#include "game/ui/PlaceholderLayer.h"
#include "game/ui/TipsDot.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/actions/Actions.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/TouchGroup.h"

namespace mainmenuLayer {
namespace {

using host::ui::TextureResType;
using host::ui::TouchEventType;
using host::ui::WidgetPtr;
using mainMenuView::Group;

// Gives the guided base the menu's own doGuide, and listens to events only between onEnter and
// onExit.
class MenuRoot : public GuidedLayer {
public:
    MenuRoot() : GuidedLayer("mainmenuLayer", "mainMenu", [] { ::mainmenuLayer::doGuide(); }) {}
    void onEnter() override;
    void onExit() override;
};

// All that the menu keeps between calls, in one struct so that release can reset it with a single
// assignment. row and rowMarkers run in parallel: the marker at an index belongs to the button at
// that index. formation and its marker stand apart because they fold with moves of their own.
struct State {
    std::shared_ptr<MenuRoot> layer;
    host::ui::TouchGroupPtr group;
    WidgetPtr root;
    bool unfolded = true;
    std::vector<WidgetPtr> row, rowMarkers;
    WidgetPtr formation, formationMarker, arrow;
};
State g;

WidgetPtr widget(int tag) { return g.root ? host::ui::seekWidgetByTag(g.root, tag) : nullptr; }

// Flips the state first, since the moves and the arrow's rotation are those of the new state. The
// position passed to foldMove counts from 1, so g.row[0] asks for number 1.
void fold() {
    g.unfolded = !g.unfolded;
    auto run = [](const WidgetPtr& w, Group group, int k) {
        if (!w) return;
        auto m = mainMenuView::foldMove(group, k, g.unfolded);
        // The move is relative to where the widget stands, so folding and unfolding rely on
        // opposite distances to bring it back.
        std::shared_ptr<host::ActionInterval> move = host::MoveBy::create(mainMenuView::kFoldSeconds, m.by);
        // The easing wraps the plain move; any other kind of move runs at even speed.
        if (m.ease == mainMenuView::Move::ElasticOut) move = host::EaseElasticOut::create(move, 0.6f);
        if (m.ease == mainMenuView::Move::In) move = host::EaseIn::create(move, 0.6f);
        w->runAction(host::Sequence::create(host::DelayTime::create(m.delay), move));
    };
    for (std::size_t i = 0; i < g.row.size(); ++i) run(g.row[i], Group::Row, int(i) + 1);
    run(g.formation, Group::Formation, 1);
    for (std::size_t i = 0; i < g.rowMarkers.size(); ++i) run(g.rowMarkers[i], Group::RowMarker, int(i) + 1);
    run(g.formationMarker, Group::FormationMarker, 1);
    if (g.arrow) g.arrow->setRotation(mainMenuView::arrowRotation(g.unfolded));
}

// Carries out what mainMenuView lists for a released button; a tag it does not list does nothing.
void act(int tag) {
    auto b = mainMenuView::onRelease(tag);
    if (!b) return;
    amgr::playEffect(b->sound);
    // Checked after the sound, so a locked button still answers with its click. A button without a
    // function id needs no unlocking.
    if (b->funcId && !guideMgr::checkIsUnlock(b->funcId)) return;
    switch (b->what) {
        case mainMenuView::Button::Open:
            smgr::OpenUILayer(b->layerId, b->arg ? EventArgs{*b->arg} : EventArgs{});
            break;
        case mainMenuView::Button::OpenShop:
            // The shop type is set before the shop layer opens, as the dungeon type is before the
            // team layer below.
            shopMgr::setShopType(g_ShopType_Normal);
            smgr::OpenUILayer(b->layerId);
            break;
        case mainMenuView::Button::OpenTeam:
            dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
            smgr::OpenUILayer(b->layerId);
            break;
        case mainMenuView::Button::Fold: fold(); break;
        case mainMenuView::Button::Toast: smgr::OpenPopBar(mainMenuView::kChatSoonText); break;
    }
}

void pressable(const WidgetPtr& w, int tag) {
    // No sound from the press itself: act() plays the button's own sound from its row.
    kit::pressable(
        w,
        [tag] {
            // A stacked screen standing over the menu keeps its taps from the buttons.
            if (!stackedScreenShown()) act(tag);
        },
        nullptr);
}

host::ui::ButtonPtr button(const tables::MenuRecord& e) {
    // The pressed image serves for the disabled state too.
    std::string pressed(e.ImgPathPressed);
    auto b = host::ui::Button::create(std::string(e.ImgPath), pressed, pressed, TextureResType::PLIST);
    b->setTag(static_cast<int>(*e.Id));
    return b;
}

void loadAvatar(host::Node& head) {
    // The old avatar is removed first, so the same call serves both the first build and a change
    // of head.
    head.removeChildByTag(mainMenuView::kAvatarTag);
    auto avatar =
        host::ui::ImageView::create(player::getHeadIconPathByIconId(player::getIconId()), TextureResType::PLIST);
    avatar->setTag(mainMenuView::kAvatarTag);
    host::Size s = head.getContentSize();
    avatar->setPosition(s.width / 2, s.height / 2);
    // Drawn at -1, beneath labels that are added to the head with the default order.
    head.addChild(avatar, -1);
}

std::string headTextOf(int tag) {
    return mainMenuView::headText(tag, player::getLevel(), player::getVipLvl(),
                                  netmgr::getCurUserInfo().character_Name);
}

// Adds a caption whose position is an offset from the owner's centre: on a button of 100 by 40,
// offsets 10 and -5 give the point 60, 15. Class 1 makes plain text and class 2 atlas digits,
// provided a font is named; anything else adds nothing.
void addLabel(host::Node& owner, const tables::MenuLabel& label, const std::string& text) {
    host::Size s = owner.getContentSize();
    host::Vec2 at{s.width / 2 + float(label.PosX), s.height / 2 + float(label.PosY)};
    host::NodePtr made;
    if (label.class_ == 1) {
        made = host::ui::Text::create(text, "", float(label.FontSize));
    } else if (label.class_ == 2 && !std::string(label.AtlasFont).empty()) {
        made =
            host::ui::TextAtlas::create(text, std::string(label.AtlasFont), int(label.AtlasW), int(label.AtlasH), "0");
    }
    if (!made) return;
    // refreshHeadTexts finds the label again by this tag.
    made->setTag(static_cast<int>(label.Id));
    made->setPosition(at);
    owner.addChild(made);
}

// Goes through the same table rows as buildHeadGroup, counting from 1, and rewrites the labels
// made there. The kind of label is told by the casts, as text and atlas labels are updated by
// different calls.
void refreshHeadTexts() {
    for (std::size_t i = 1; i <= DB_MainMenu::getHeadMenuLength(); ++i) {
        auto e = DB_MainMenu::getHeadMenuWithIdx(std::int64_t(i));
        if (!e || !e->Id || !e->label) continue;
        std::string text = headTextOf(static_cast<int>(*e->Id));
        auto w = widget(static_cast<int>(*e->Id));
        // An empty text leaves the label as it is.
        if (text.empty() || !w) continue;
        auto label = w->getChildByTag(static_cast<int>(e->label->Id));
        if (auto t = std::dynamic_pointer_cast<host::ui::Text>(label)) {
            t->setString(text);
        } else if (auto a = std::dynamic_pointer_cast<host::ui::TextAtlas>(label)) {
            a->setProperty(text, std::string(e->label->AtlasFont), int(e->label->AtlasW), int(e->label->AtlasH), "0");
        }
    }
}

void onDot(int tag, int count) {
    // While the button's function is locked the call is dropped whole, so its count does not
    // appear by itself when the function unlocks; a later notification has to bring it.
    if (!guideMgr::checkIsUnlock(mainMenuView::dotFunction(tag), true)) return;
    tipsDot::show(widget(tag).get(), count);
}

void onVisible(int tag, int status) {
    // Of all buttons, only first recharge can be shown or hidden through this event.
    if (tag != g_FIRST_RECHARGE_TAG) return;
    auto w = widget(tag);
    if (!w) return;
    bool shown = mainMenuView::firstRechargeShown(status);
    w->setVisible(shown);
    // Touch follows visibility, so the hidden button cannot be tapped.
    w->setTouchEnabled(shown);
}

void MenuRoot::onEnter() {
    GuidedLayer::onEnter();
    // The handlers are in place before the player checks at the end run, so a notification raised
    // by a check finds its listener.
    eventmgr::registerEvent(g_Event_MainMenu_Notify, this,
                            [](const EventArgs& a) { onDot(eventArg<int>(a, 0), eventArg<int>(a, 1)); });
    eventmgr::registerEvent(g_Event_MainMenu_PlayerLvl, this, [](const EventArgs&) { refreshHeadTexts(); });
    eventmgr::registerEvent(g_Event_SysSetting_ResetName, this, [](const EventArgs&) { refreshHeadTexts(); });
    eventmgr::registerEvent(g_Event_SysSetting_ResetHead, this, [](const EventArgs&) {
        if (auto head = widget(g_HEAD_TAG)) loadAvatar(*head);
    });
    eventmgr::registerEvent(g_Event_MainMenu_BtnVisible, this,
                            [](const EventArgs& a) { onVisible(eventArg<int>(a, 0), eventArg<int>(a, 1)); });
    player::CheckCanEquip();
    player::CheckFellowCanEvolution();
    player::CheckCanCallFellow();
    player::CheckFellowCanOnFormation();
}

void MenuRoot::onExit() {
    // The same five events that onEnter registers; one added there must be added here too.
    for (int id : {g_Event_MainMenu_Notify, g_Event_MainMenu_PlayerLvl, g_Event_SysSetting_ResetName,
                   g_Event_SysSetting_ResetHead, g_Event_MainMenu_BtnVisible})
        eventmgr::unregisterEvent(id, this);
    GuidedLayer::onExit();
}

void buildHeadGroup(host::Size screen) {
    for (std::size_t i = 1; i <= DB_MainMenu::getHeadMenuLength(); ++i) {
        auto e = DB_MainMenu::getHeadMenuWithIdx(std::int64_t(i));
        if (!e || !e->Id) continue;
        int tag = static_cast<int>(*e->Id);
        auto b = button(*e);
        b->setPosition(mainMenuView::placeFromTopLeft(*e, screen));
        b->setLocalZOrder(static_cast<int>(e->ZOrder));
        // The name plate is the one entry of the head group that takes no taps.
        if (tag != g_NAME_TAG)
            pressable(b, tag);
        else
            b->setTouchEnabled(false);
        g.root->addChild(b, static_cast<int>(e->ZOrder));
        if (tag == g_HEAD_TAG) loadAvatar(*b);
        // Added whenever the row describes a label, even if its text is empty now, so that a later
        // refresh has a label to write to.
        if (e->label) addLabel(*b, *e->label, headTextOf(tag));
    }
}

void buildTopRow(host::Size screen) {
    for (std::size_t i = 1; i <= DB_MainMenu::getTopFunctionMenuLength(); ++i) {
        auto e = DB_MainMenu::getTopFunctionMenuWithIdx(std::int64_t(i));
        if (!e || !e->Id) continue;
        auto b = button(*e);
        b->setPosition(mainMenuView::placeFromTopLeft(*e, screen));
        pressable(b, static_cast<int>(*e->Id));
        g.root->addChild(b);
    }
}

// Works in two passes, because the placement needs the sizes of the buttons: first all buttons are
// made, then mainMenuView places them and they are wired and added.
void buildMainList(host::Size screen) {
    std::vector<const tables::MenuRecord*> entries;
    // Owns the records for the length of this method; entries holds bare pointers to them for the
    // placement call.
    std::vector<std::shared_ptr<const tables::MenuRecord>> keep;
    std::map<int, host::ui::ButtonPtr> made;
    for (std::size_t i = 1; i <= DB_MainMenu::getMainMenuDataLength(); ++i) {
        auto e = DB_MainMenu::getMainMenuDataWithIdx(std::int64_t(i));
        if (!e || !e->Id) continue;
        keep.push_back(e);
        entries.push_back(e.get());
        made[static_cast<int>(*e->Id)] = button(*e);
    }
    // The size lookup expects tags taken from the entries; for any other tag the map would yield a
    // null button.
    auto placed = mainMenuView::placeMainList(entries, screen, [&](int tag) { return made[tag]->getContentSize(); });
    int markerTag = mainMenuView::kMarkerTagBase;
    for (const auto& p : placed) {
        auto b = made[p.tag];
        b->setPosition(p.at);
        pressable(b, p.tag);
        g.root->addChild(b);
        // This button carries the arrow that fold turns.
        if (p.tag == g_RIGHT_BOTTOM_TAG) {
            g.arrow = host::ui::ImageView::create(kArrowImage, TextureResType::LOCAL);
            g.arrow->setTag(g_ARROW_TAG);
            host::Size s = b->getContentSize();
            g.arrow->setPosition(s.width / 2, s.height / 2);
            b->addChild(g.arrow);
        }
        // Only tags from g_ROLE_TAG to g_FORMATION_TAG, both included, get a marker and take part
        // in folding, so the check depends on the numeric order of these tags.
        if (p.tag < g_ROLE_TAG || p.tag > g_FORMATION_TAG) continue;
        auto marker = host::ui::ImageView::create(kMarkerImage, TextureResType::LOCAL);
        auto m = mainMenuView::markerFor(p.tag, p.at, screen);
        // Counts up only for buttons that get a marker, so marker tags run without gaps in
        // placement order.
        marker->setTag(markerTag++);
        marker->setPosition(m.at);
        marker->setRotation(m.rotation);
        g.root->addChild(marker);
        if (p.tag == g_FORMATION_TAG) {
            g.formation = b;
            g.formationMarker = marker;
        } else {
            g.row.push_back(b);
            g.rowMarkers.push_back(marker);
        }
    }
}

void build() {
    DB_MainMenu::load();
    auto area = kit::visibleArea();
    g.layer = std::make_shared<MenuRoot>();
    g.group = host::ui::TouchGroup::create(mainMenuView::kMenuPriority);
    // Has to be set before the lookups and build steps that follow, since widget() searches
    // beneath g.root and the steps add their buttons to it.
    g.root = host::ui::LayoutReader::load(kLayoutFile);
    g.root->setAnchorPoint({0, 0});
    g.root->setContentSize(area.size);
    g.root->setPosition(area.origin);
    g.group->addWidget(g.root);
    // Moved to the bottom right corner of the visible area, as the layout is stretched to that
    // area's size.
    if (auto base = widget(mainMenuView::kBaseImageTag)) base->setPosition(area.size.width, 0);
    buildHeadGroup(area.size);
    if (auto chat = widget(g_CHAT_TAG)) pressable(chat, g_CHAT_TAG);
    buildTopRow(area.size);
    buildMainList(area.size);
    // Beneath the buttons, the menu claims every touch that reaches it, so nothing under it reacts.
    g.layer->swallowAllTouches(mainMenuView::kMenuPriority);
    g.layer->addChild(g.group);
    g.unfolded = true;
}

}  // namespace

host::LayerPtr get() {
    // Later calls return the same layer until release.
    if (!g.layer) build();
    return g.layer;
}

bool isUnfolded() { return g.unfolded; }

// Masks the screen for the current tutorial step. If the step's widget is not in the menu, the
// opening is the whole visible area.
void doGuide() {
    if (!g.layer) return;
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    host::Rect rect = kit::visibleArea().rect();
    if (auto w = widget(guideMgr::rowInt(row, DB_guide::col::widget_tag))) rect = guideMgr::widgetRect(w.get(), row);
    guideMgr::showMaskLayer(step, rect, [] {
        // The step is read again at the tap, since it may differ from the one the mask was shown
        // for.
        int now = guideMgr::getCurGuideId();
        auto open = mainMenuView::guideOpens(now);
        // A step that opens nothing from the menu is not advanced here.
        if (!open) return;
        guideMgr::modifyCurGuideId(1);
        if (open->normalFight) dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
        smgr::OpenUILayer(open->layerId, open->arg ? EventArgs{*open->arg} : EventArgs{});
    });
}

// Drops the menu's references to its layer and widgets; the next get builds a new, unfolded menu.
void release() { g = State{}; }

}  // namespace mainmenuLayer
