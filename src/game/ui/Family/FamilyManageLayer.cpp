/*
 * Shows the family's members and applicants as rows and sends the officers' decisions, notice and
 * name to familyMgr. Each row list is paired with a list of character ids at the same index, and
 * the settle functions compare those ids with familyMgr to drop stale rows, renumber the tags and
 * place what is left. Replies therefore change familyMgr's data first and the rows follow. Changes
 * to the membership set changed_, and onExit then sorts the members and announces the change. The
 * applicants are fetched on the first visit to their tab, and a shared tips count drives the dot
 * on it.
 */
#include "game/ui/Family/FamilyManageLayer.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/familyDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Family/FamilyView.h"
#include "game/ui/Family/FamilyWidgets.h"
#include "game/ui/TipsDot.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FullScreen.h"
#include "game/ui/kit/NumberLabel.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/PopUp.h"
#include "game/ui/kit/Press.h"

namespace {
constexpr const char* kInputFont = "fonts/arial.ttf";
constexpr const char* kPriceFont = "fonts/activityChargeNum.fnt";
constexpr float kNameWidth = 224;  // inside the name plate
constexpr float kNoticeWidth = 370, kNoticeHeight = 160;
}  // namespace

familyManageLayer::familyManageLayer() {
    setName("familyManageLayer");
    familyWidgets::loadSheets();
    kit::readableCaptions(showFullScreen(kLayoutFile, kit::kBlurredBackdrop, LayerPriority::NORMAL_UI_PRIORITY,
                                         kit::kBlurredBackdropOver));
    // The two templates are sources for cloned rows and stay hidden themselves.
    for (int tag : {kMemberTemplate, kApplicantTemplate})
        if (auto t = widget(tag)) t->setVisible(false);
    for (int tag = kMembersTab; tag <= kEmblemTab; ++tag) listen(widget(tag));
    onTap(kSaveNotice, [this] { saveNotice(); });
    onTap(kChangeEmblem, [] { smgr::openScreen(g_common_ui_reset_head, g_Icon_Type_Reset_Family); });
    onTap(kRename, [this] { rename(); });
    const MyFamilyRecord* f = familyMgr::GetMyFamilyInfo();
    // Without a family record neither text field is made, so notice_ and name_ stay null and later
    // uses test them.
    if (f) {
        notice_ = kit::addTextInput(
            widget(kNoticeHolder),
            {familyView::kNoticePlaceholder, kInputFont, 20, std::size_t(g_Family_Text_MaxLength), kNoticeInput},
            kLayoutFile);
        if (notice_) {
            notice_->setContentSize({kNoticeWidth, kNoticeHeight});
            // The text wraps at 370 - 20 = 350, a little inside the field's own width. The current
            // notice is then put in as the starting text, so an officer edits it instead of typing
            // it anew.
            notice_->setWrapWidth(kNoticeWidth - 20);
            notice_->setString(f->strNotice);
        }
        name_ = kit::addTextInput(
            widget(kNameHolder),
            {familyView::kNamePlaceholder, kInputFont, 20, std::size_t(g_Family_Text_MaxLength), kNameInput},
            kLayoutFile);
    }
    if (auto holder = widget(kPriceHolder)) {
        auto size = holder->getContentSize();
        kit::numberLabel(*holder, kPriceLabel, kPriceFont, {size.width / 2, size.height / 2})
            ->setString(std::to_string(g_Reset_Family_Name_Cost));
    }
    for (int p = 1; p <= familyMgr::GetMemberCount(); ++p)
        if (const FamilyMemberRecord* m = familyMgr::GetMemberInfoByIndex(p)) {
            // Both vectors grow together, so memberIds_[i] belongs to members_[i]. A null row is
            // pushed as well to keep the indexes equal, and settleMembers removes it.
            members_.push_back(memberRow(*m));
            memberIds_.push_back(m->nCId);
        }
    familyWidgets::clearRows(widget(kMemberList));
    settleMembers();
    if (f) familyWidgets::setEmblem(widget(kEmblemHolder), f->nIconId);
    drawDot();
    // Opens on the members, so the applicants are not requested until their tab is touched.
    selectTab(kMembersTab);
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
}

void familyManageLayer::onEnter() {
    kit::ScreenBase::onEnter();
    // The pop-up has expelled a member the manager no longer lists.
    eventmgr::registerEvent(g_Event_KickOff_Family_Member, this, guarded<const EventArgs&>([this](const EventArgs&) {
                                // familyMgr has already lost the member, so settleMembers finds
                                // the row by its missing id. The flag leaves the sorting and the
                                // refresh of other screens to onExit.
                                changed_ = true;
                                settleMembers();
                            }));
    eventmgr::registerEvent(g_Event_Reset_FamilyIcon, this, guarded<const EventArgs&>([this](const EventArgs& args) {
                                familyWidgets::setEmblem(widget(kEmblemHolder), eventArg<int>(args, 0));
                            }));
}

void familyManageLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_KickOff_Family_Member, this);
    eventmgr::unregisterEvent(g_Event_Reset_FamilyIcon, this);
    // Sorting waits until the screen leaves, so rows do not change places under the officer's
    // finger. The sort comes before the event, so that a listener reading the list finds it in its
    // final order. The flag is cleared first, so a later exit without changes does neither.
    if (changed_) {
        changed_ = false;
        familyMgr::SortFamilyMemberList();
        eventmgr::dispatchEvent(g_Event_Refresh_MyFamily_Member, 0);
    }
    kit::ScreenBase::onExit();
}

void familyManageLayer::onWidgetTouch(host::ui::Widget* sender, host::ui::TouchEventType type) {
    if (!sender) return;
    int tag = sender->getTag();
    if (tag < kMembersTab || tag > kEmblemTab || type != host::ui::TouchEventType::BEGAN) return;
    amgr::playEffect("ui_change.mp3");
    selectTab(tag);
}

void familyManageLayer::selectTab(int tag) {
    if (tag < kMembersTab || tag > kEmblemTab) return;
    tab_ = tag;
    familyWidgets::showTabs(root_, kMembersTab, 4, tag, kFirstCaption, kFirstPanel);
    // Later visits to the tab return here and show the rows already drawn, which settleApplicants
    // keeps up to date after each decision.
    if (tag != kApplicantsTab || askedApplicants_) return;
    // Asked once per opening, even when the request fails.
    askedApplicants_ = true;
    familyMgr::requestGetFamilyApplierList(guarded<int>([this](int result) {
        if (result != 0) return;
        drawApplicants();
        // The count is used as a flag: seven applicants store 1 and none store 0. It must be set
        // before the event and before drawDot, which reads it back.
        mainLayerMgr::setTipsCountByType(g_MODULE_APPLY_FAMILY, familyMgr::GetApplyCount() > 0 ? 1 : 0);
        eventmgr::dispatchEvent(g_Event_Refresh_FamilyTips, 0, g_MODULE_APPLY_FAMILY);
        drawDot();
    }));
}

// Builds the row without placing it. Its tag is provisional, and settleMembers gives the final
// one; without a template the result is null and the caller still stores it.
host::ui::WidgetPtr familyManageLayer::memberRow(const FamilyMemberRecord& m) {
    auto rowTemplate = widget(kMemberTemplate);
    if (!rowTemplate) return nullptr;
    auto row = kit::rowFrom(rowTemplate, familyWidgets::kRowBase);
    familyWidgets::setText(row, kRowName, m.strName, kNameWidth);
    familyWidgets::setText(row, kRowContribute, "总贡献： " + std::to_string(m.nTotalContribute));
    auto head = host::ui::seekWidgetByTag(row, kRowHead);
    familyWidgets::setHead(head, m.nIconId);
    familyWidgets::setLevel(head, m.nLevel);
    familyWidgets::setText(row, kRowOnline,
                           m.nIsOnline == 1
                               ? "在线"
                               : "最后上线时间：" + familyView::lastOnline(0, m.nLoginTime, netmgr::getSystemTime()));
    // The tap handler copies the id instead of keeping the reference m, so it does not depend on
    // where the record lies by the time of the tap.
    std::int64_t id = m.nCId;
    kit::pressable(row, guarded([this, id] { openMember(id); }));
    return row;
}

void familyManageLayer::settleMembers() {
    // Runs from the last row down, so an erase shifts just the rows already visited. With four
    // rows, erasing index 1 moves 2 and 3 down to 1 and 2, and index 0 is still next. Widget, row
    // entry and id go together, which keeps the two vectors aligned.
    for (std::size_t i = members_.size(); i-- > 0;)
        if (!familyMgr::GetMemberInfoById(memberIds_[i]).first || !members_[i]) {
            if (members_[i]) members_[i]->removeFromParent();
            members_.erase(members_.begin() + std::ptrdiff_t(i));
            memberIds_.erase(memberIds_.begin() + std::ptrdiff_t(i));
        }
    // Tags are renumbered without gaps from kRowBase + 1. The null rows are gone by now, so the
    // calls on members_[i] need no test.
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->setTag(familyWidgets::kRowBase + int(i) + 1);
    familyWidgets::placeRows(widget(kMemberList), members_, kRowPitch, kRowMargin);
    drawMemberCount();
}

void familyManageLayer::drawMemberCount() {
    auto capacity = familyMgr::memberCapacity(familyMgr::GetMyFamilyLevel());
    // A capacity of zero means there is nothing to show for this level, and the label keeps its
    // text.
    if (capacity)
        familyWidgets::setText(root_, kMemberCount, familyView::countText(familyMgr::GetMemberCount(), capacity));
}

void familyManageLayer::drawApplicants() {
    familyWidgets::clearRows(widget(kApplicantList));
    applicants_.clear();
    applicantIds_.clear();
    auto rowTemplate = widget(kApplicantTemplate);
    // The template is part of the loop condition, so without one the list is left empty. Rows
    // skipped for a null record leave gaps in the tags: with the second of three absent they are 1
    // and 3 above kRowBase until settleApplicants makes them 1 and 2.
    for (int p = 1; rowTemplate && p <= familyMgr::GetApplyCount(); ++p) {
        const FamilyApplierRecord* a = familyMgr::GetApplierInfoByIndex(p);
        if (!a) continue;
        auto row = kit::rowFrom(rowTemplate, familyWidgets::kRowBase + p);
        familyWidgets::setText(row, kRowName, a->strName, kNameWidth);
        familyWidgets::setHead(host::ui::seekWidgetByTag(row, kRowHead), a->nIconId);
        std::int64_t id = a->nCId;
        if (auto agree = host::ui::seekWidgetByTag(row, kAgree)) {
            // The names are set while the buttons can still be found by kAgree and kRefuse.
            // settleApplicants overwrites those tags, and from then on the names are the way to
            // find them.
            agree->setName("Apply_Confirm");
            kit::pressable(agree, guarded([this, id] { decide(id, true); }));
        }
        if (auto refuse = host::ui::seekWidgetByTag(row, kRefuse)) {
            refuse->setName("Apply_Refuse");
            kit::pressable(refuse, guarded([this, id] { decide(id, false); }));
        }
        applicants_.push_back(row);
        applicantIds_.push_back(id);
    }
    settleApplicants();
}

void familyManageLayer::settleApplicants() {
    // Downwards for the same reason as in settleMembers. No null test is needed here, because
    // drawApplicants pushes just rows it has built.
    for (std::size_t i = applicants_.size(); i-- > 0;)
        if (!familyMgr::getApplierInfoById(applicantIds_[i])) {
            applicants_[i]->removeFromParent();
            applicants_.erase(applicants_.begin() + std::ptrdiff_t(i));
            applicantIds_.erase(applicantIds_.begin() + std::ptrdiff_t(i));
        }
    for (std::size_t i = 0; i < applicants_.size(); ++i) {
        int tag = familyWidgets::kRowBase + int(i) + 1;
        applicants_[i]->setTag(tag);
        // The two buttons carry the row's tag and are told apart by their names.
        for (const char* button : {"Apply_Confirm", "Apply_Refuse"})
            if (auto b = host::ui::seekWidgetByName(applicants_[i], button)) b->setTag(tag);
    }
    familyWidgets::placeRows(widget(kApplicantList), applicants_, kRowPitch, kRowMargin);
    drawApplicantCount();
}

void familyManageLayer::drawApplicantCount() {
    // The member capacity only decides whether the label is written; the figures are the
    // applicants and their own limit, so three applicants give "3/" followed by
    // g_Family_BeApplied_MaxCount.
    if (!familyMgr::memberCapacity(familyMgr::GetMyFamilyLevel())) return;
    familyWidgets::setText(
        root_, kApplicantCount,
        std::to_string(familyMgr::GetApplyCount()) + "/" + std::to_string(g_Family_BeApplied_MaxCount));
}

void familyManageLayer::drawDot() {
    tipsDot::show(widget(kApplicantsTab).get(), mainLayerMgr::getTipsCountByType(g_MODULE_APPLY_FAMILY));
}

void familyManageLayer::openMember(std::int64_t characterId) {
    // The lookup gives the record and its position in the list, and the pop-up is opened by
    // position. Someone no longer listed, or the player's own row, opens nothing.
    auto [member, position] = familyMgr::GetMemberInfoById(characterId);
    if (!member || member->nCId == netmgr::getCurUserInfo().character_ID) return;
    smgr::openScreen(g_common_ui_family_member, g_Family_MemberInfo_Type_Detail, position);
}

void familyManageLayer::decide(std::int64_t characterId, bool agree) {
    // An applicant familyMgr no longer lists is not sent to the server, so a tap on a row already
    // dealt with ends here.
    if (!familyMgr::getApplierInfoById(characterId)) return;
    familyMgr::requestAgreeOrRefuseApplier(
        guarded<int>([this, agree](int result) {
            if (result != 0) return;
            changed_ = true;
            // familyMgr has dropped the applicant by the time a successful reply arrives, so
            // settling removes the row. A failed reply leaves the row in place for another try.
            settleApplicants();
            if (agree) {
                // The member just accepted is read from the last position of familyMgr's list, so
                // this relies on new members being appended and on the list not being sorted while
                // the screen is open. settleMembers then tags and places the new row and updates
                // the count.
                int n = familyMgr::GetMemberCount();
                if (const FamilyMemberRecord* m = familyMgr::GetMemberInfoByIndex(n)) {
                    members_.push_back(memberRow(*m));
                    memberIds_.push_back(m->nCId);
                }
                settleMembers();
            }
            // The dot goes out with the last applicant, whether accepted or refused. The event
            // lets the other screens that show this tip follow.
            if (familyMgr::GetApplyCount() == 0) {
                mainLayerMgr::setTipsCountByType(g_MODULE_APPLY_FAMILY, 0);
                eventmgr::dispatchEvent(g_Event_Refresh_FamilyTips, 0, g_MODULE_APPLY_FAMILY);
                drawDot();
            }
        }),
        characterId, agree);
}

void familyManageLayer::saveNotice() {
    std::string text = notice_ ? notice_->getString() : "";
    familyMgr::requestResetFamilyNotice(guarded<int>([this](int result) {
                                            if (result != 0) return;
                                            // The field is filled again from the stored record, so
                                            // the officer sees the notice as saved, even if it
                                            // differs from what was typed. After a failure the
                                            // typed text stays for another try.
                                            if (auto* f = familyMgr::GetMyFamilyInfo(); f && notice_)
                                                notice_->setString(f->strNotice);
                                            eventmgr::dispatchEvent(g_Event_Reset_FamilyNotice, 0);
                                            smgr::OpenPopBar(familyView::kNoticeSavedText);
                                        }),
                                        text);
}

void familyManageLayer::rename() {
    std::string name = name_ ? name_->getString() : "";
    switch (familyView::renameCheck(player::getMoney(), name)) {
        case familyView::Rename::NoDiamonds: return smgr::openScreen(g_common_ui_consume_guide, g_Virtual_Item_Money);
        case familyView::Rename::NoName: return smgr::OpenPopBar(familyView::kNoNameText);
        case familyView::Rename::Ask: break;
    }
    // The checked name is copied into the question's callback, so editing the field afterwards
    // does not change what is sent. Neither callback uses this screen, so neither needs a guard.
    familyWidgets::ask(familyView::renameQuestion(g_Reset_Family_Name_Cost), [name] {
        familyMgr::requestResetFamilyName(
            [](int result) {
                if (result != 0) return;
                eventmgr::dispatchEvent(g_Event_Reset_FamilyName, 0);
                smgr::OpenPopBar(familyView::kRenamedText);
            },
            name, g_Reset_Family_Name_Cost);
    });
}
