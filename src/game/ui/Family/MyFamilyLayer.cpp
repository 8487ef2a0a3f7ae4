/*
 * Draws the player's own family, with its figures and one row per member, and opens the screens
 * reached from it. The constructor draws everything once from familyMgr; after that, events
 * registered in onEnter redraw just the parts they concern, until onExit unregisters them.
 * drawMembers rebuilds rows_ and rowOf_ together, and drawOwnContribution uses rowOf_ to rewrite
 * one text without rebuilding the list. Quitting asks first and leaves for the main scene once the
 * server accepts.
 */
#include "game/ui/Family/MyFamilyLayer.h"

#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/familyDefine.h"
#include "game/define/layerIds.h"
#include "game/define/shopTypes.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Family/FamilyView.h"
#include "game/ui/Family/FamilyWidgets.h"
#include "game/ui/TipsDot.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FullScreen.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/ui/LoadingBar.h"

namespace {
constexpr host::Color3B kOnline{96, 220, 110};
constexpr host::Color3B kOffline{120, 116, 110};
// The widths the texts keep to: the name beside the emblem, a row's name plate and contribution.
constexpr float kNameWidth = 330, kRowNameWidth = 150, kContributeWidth = 166;

std::string contributionText(std::int64_t total) { return "总贡献：" + std::to_string(total); }
}  // namespace

myFamilyLayer::myFamilyLayer() {
    setName("myFamilyLayer");
    familyWidgets::loadSheets();
    kit::readableCaptions(showFullScreen(kLayoutFile, kit::kBlurredBackdrop, LayerPriority::NORMAL_UI_PRIORITY,
                                         kit::kBlurredBackdropOver));
    // The template stays in the layout as the source for kit::rowFrom, so it is hidden to keep it
    // from showing as a row of its own.
    if (auto t = widget(kRowTemplate)) t->setVisible(false);
    onTap(kExit, [this] { quit(); });
    onTap(kWelfare, [] { smgr::openScreen(g_common_ui_family_reward); });
    onTap(kShop, [] {
        // Set before opening, since the shop screen is opened without an argument that names the
        // type.
        shopMgr::setShopType(g_ShopType_Family);
        smgr::openScreen(g_common_ui_shop);
    });
    onTap(kDonate, [] { smgr::openScreen(g_common_ui_family_contribute); });
    onTap(kDungeon, [] { smgr::OpenPopBar(familyView::kDungeonText); });
    onTap(kManage, [] { smgr::openScreen(g_common_ui_family_manage); });
    drawDots();
    drawInfo();
    drawMembers();
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
}

void myFamilyLayer::onEnter() {
    kit::ScreenBase::onEnter();
    // Registers each handler under this, the same key onExit uses to take it off again, and wraps
    // it in guarded like the screen's other callbacks.
    auto on = [this](int id, std::function<void(const EventArgs&)> fn) {
        eventmgr::registerEvent(id, this, guarded<const EventArgs&>(std::move(fn)));
    };
    on(g_Event_Reset_FamilyName, [this](const EventArgs&) {
        if (auto* f = familyMgr::GetMyFamilyInfo()) familyWidgets::setText(root_, kName, f->StrName, kNameWidth);
    });
    on(g_Event_Reset_FamilyNotice, [this](const EventArgs&) {
        if (auto* f = familyMgr::GetMyFamilyInfo()) familyWidgets::setText(root_, kNotice, f->strNotice);
    });
    // The member count is drawn by drawInfo, so a change of members needs both calls.
    on(g_Event_Refresh_MyFamily_Member, [this](const EventArgs&) {
        drawInfo();
        drawMembers();
    });
    // The list is left standing here: drawMembers would go through clearRows and throw the player
    // back to the top on every change of the family's figures.
    on(g_Event_Refresh_MyFamily_Info, [this](const EventArgs&) {
        drawInfo();
        drawOwnContribution();
    });
    on(g_Event_Refresh_FamilyTips, [this](const EventArgs&) {
        drawDots();
        mainLayerMgr::getIsAllFamilyCmp();
    });
}

void myFamilyLayer::onExit() {
    mainLayerMgr::getIsAllFamilyCmp();
    // These ids must match the ones registered in onEnter. One added there but not here would stay
    // registered for a screen that has left.
    for (int id : {g_Event_Reset_FamilyName, g_Event_Reset_FamilyNotice, g_Event_Refresh_MyFamily_Member,
                   g_Event_Refresh_MyFamily_Info, g_Event_Refresh_FamilyTips})
        eventmgr::unregisterEvent(id, this);
    kit::ScreenBase::onExit();
}

void myFamilyLayer::drawInfo() {
    const MyFamilyRecord* f = familyMgr::GetMyFamilyInfo();
    if (!f) return;
    familyWidgets::setText(root_, kName, f->StrName, kNameWidth);
    familyWidgets::setText(root_, kLevel, "Lv " + std::to_string(f->nLevel));
    familyWidgets::setText(root_, kId, std::to_string(f->nId));
    familyWidgets::setText(root_, kNotice, f->strNotice);
    // A level without a row leaves the member count, experience text and bar as they were; the
    // rest is still drawn.
    if (auto row = DB_corps_level::getDataById(f->nLevel)) {
        familyWidgets::setText(
            root_, kMemberCount,
            familyView::countText(familyMgr::GetMemberCount(), int((*row)[DB_corps_level::col::members].integer())));
        auto exp = familyView::expOf(f->nExp, (*row)[DB_corps_level::col::value].integer());
        familyWidgets::setText(root_, kExpLabel, exp.text);
        if (auto bar = widget<host::ui::LoadingBar>(kExpBar)) bar->setPercent(exp.percent);
    }
    // Shown for every title except the common one, so it appears or goes as the player's own title
    // changes.
    kit::setShown(widget(kManage), f->nTitleId != g_Family_PrivilegeId_Common);
    drawDots();
    familyWidgets::setEmblem(widget(kIconHolder), f->nIconId);
}

void myFamilyLayer::drawMembers() {
    auto scroll = widget(kMemberList);
    familyWidgets::clearRows(scroll);
    // Both containers are emptied before the early return below, so neither keeps rows that
    // clearRows has just taken out of the view.
    rows_.clear();
    rowOf_.clear();
    auto rowTemplate = widget(kRowTemplate);
    if (!scroll || !rowTemplate) return;
    // Member positions are 1-based and also go into the row's tag: the third member's row has tag
    // 10003.
    for (int p = 1; p <= familyMgr::GetMemberCount(); ++p) {
        const FamilyMemberRecord* m = familyMgr::GetMemberInfoByIndex(p);
        // A skipped position leaves no gap on screen, because placeRows stacks by order in rows_;
        // only the tags keep the position.
        if (!m) continue;
        auto row = kit::rowFrom(rowTemplate, familyWidgets::kRowBase + p);
        familyWidgets::setText(row, kRowName, m->strName, kRowNameWidth);
        if (auto name = host::ui::seekWidgetByTag(row, kRowName))
            name->setColor(m->nIsOnline == 1 ? kOnline : kOffline);
        familyWidgets::setText(row, kRowLevel, "Lv " + std::to_string(m->nLevel));
        familyWidgets::setText(row, kRowContribute, contributionText(m->nTotalContribute), kContributeWidth);
        // The lookup gives a list of rows for the title, of which the first supplies the name. A
        // title without rows is drawn as empty text.
        auto title = DB_corps_privilege::getArrDataByField(DB_corps_privilege::col::title_id, m->nTitleId);
        familyWidgets::setText(row, kRowTitle,
                               title.empty() ? "" : (*title.front())[DB_corps_privilege::col::title_name].toText());
        // The row keeps its member: a tap finds where that member stands now.
        std::int64_t id = m->nCId;
        kit::pressable(row, guarded([this, id] { openMember(id); }));
        rows_.push_back(row);
        // Filled alongside rows_, so that drawOwnContribution can find a row by character id
        // without knowing its position.
        rowOf_[id] = row;
    }
    familyWidgets::placeRows(scroll, rows_, kRowHeight, 0);
}

void myFamilyLayer::drawOwnContribution() {
    auto [me, position] = familyMgr::GetMemberInfoById(netmgr::getCurUserInfo().character_ID);
    // When the player is not among the members this is already end(), so the one test below covers
    // both a missing member and a member without a row.
    auto it = me ? rowOf_.find(me->nCId) : rowOf_.end();
    if (it != rowOf_.end())
        familyWidgets::setText(it->second, kRowContribute, contributionText(me->nTotalContribute), kContributeWidth);
}

void myFamilyLayer::drawDots() {
    tipsDot::show(widget(kManage).get(), mainLayerMgr::getTipsCountByType(g_MODULE_APPLY_FAMILY));
    tipsDot::show(widget(kWelfare).get(), mainLayerMgr::getTipsCountByType(g_MODULE_FAMILY_REWARD));
}

void myFamilyLayer::openMember(std::int64_t characterId) {
    auto [member, position] = familyMgr::GetMemberInfoById(characterId);
    // The pop-up takes a position, which may have shifted since the row was drawn, so it is looked
    // up at the tap. A member who has left opens nothing.
    if (member) smgr::openScreen(g_common_ui_family_member, g_Family_MemberInfo_Type_Simple, position);
}

void myFamilyLayer::quit() {
    if (!familyMgr::GetMyFamilyInfo()) return;
    // The dismiss privilege changes only the wording of the question; confirming sends the same
    // exit request either way.
    familyWidgets::ask(familyView::quitQuestion(familyMgr::CheckPrivilegeById(g_FamilyPrivilege_dismiss)), [] {
        familyMgr::requestExitFamily([](int result) {
            // Gone from the family: back to the main scene, whether or not this screen still stands.
            if (result == 0) smgr::closeAllUILayer();
        });
    });
}
