/*
 * Fills one of two pop-up layouts from a member record and, in the officer view, turns a button
 * tap into a question and then a server request. The constructor uses the list index once and
 * keeps the character id. act() looks the member up again by that id, gathers the player's rights
 * and title, and lets familyView::decide choose between a toast and a question. When the server
 * accepts (result 0), a toast is shown and the pop-up closes.
 */
#include "game/ui/Family/FamilyMemberInfoLayer.h"

#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/familyDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Family/FamilyWidgets.h"
#include "game/ui/kit/Caption.h"

namespace {
constexpr float kNameWidth = 360;  // right of the head, inside the panel
}

familyMemberInfoLayer::familyMemberInfoLayer(int viewKind, int memberIndex) : kind_(viewKind) {
    setName("familyMemberInfoLayer");
    familyWidgets::loadSheets();
    bool officer = viewKind == g_Family_MemberInfo_Type_Detail;
    kit::readableCaptions(
        showPopUp(officer ? kOfficerLayout : kSimpleLayout, LayerPriority::NORMAL_UI_PRIORITY, kPanel));
    closeOnTapOutside(widget(kPanel), LayerPriority::NORMAL_UI_PRIORITY);
    onKeys({}, [this] { close(); });
    const FamilyMemberRecord* m = familyMgr::GetMemberInfoByIndex(memberIndex);
    // Both ways of closing are wired above, so a pop-up opened for an index without a record can
    // still be dismissed; it keeps the layout's own texts and has no action wired.
    if (!m) return;
    memberId_ = m->nCId;
    familyWidgets::setHead(widget(kHead), m->nIconId);
    familyWidgets::setText(root_, kName, m->strName, kNameWidth);
    if (!officer) {
        familyWidgets::setText(
            root_, kLastOnline,
            "最后上线时间：" + familyView::lastOnline(m->nIsOnline, m->nLoginTime, netmgr::getSystemTime()));
        return;
    }
    onTap(kHandover, [this] { act(familyView::Action::Handover); });
    onTap(kTitle, [this] { act(familyView::Action::Title); });
    onTap(kExpel, [this] { act(familyView::Action::Expel); });
    // One button serves both directions: a vice leader gets the demote caption, any other title
    // the promote caption. The caption is fixed at opening, while decide() goes by the title at
    // the tap.
    bool vice = m->nTitleId == g_Family_PrivilegeId_ViceLeader;
    if (auto w = widget(kPromoteCaption)) w->setVisible(!vice);
    if (auto w = widget(kDemoteCaption)) w->setVisible(vice);
}

void familyMemberInfoLayer::act(familyView::Action action) {
    auto [m, position] = familyMgr::GetMemberInfoById(memberId_);
    const MyFamilyRecord* mine = familyMgr::GetMyFamilyInfo();
    familyView::Privileges rights{familyMgr::CheckPrivilegeById(g_FamilyPrivilege_change_master),
                                  familyMgr::CheckPrivilegeById(g_FamilyPrivilege_expel_mambers),
                                  familyMgr::CheckPrivilegeById(g_FamilyPrivilege_promote_vicemaster)};
    std::optional<familyView::Member> member;
    if (m) member = familyView::Member{m->strName, m->nTitleId};
    auto outcome =
        familyView::decide(action, rights, mine ? mine->nTitleId : 0, member, familyMgr::GetViceLeaderCount());
    if (!outcome.toast.empty()) return smgr::OpenPopBar(outcome.toast);
    // The confirm callback runs later, so it captures copies instead of this; the pop-up is
    // reached only through the guarded done.
    std::int64_t id = memberId_;
    int title = outcome.sendTitle;
    auto done = guarded([this] { close(); });
    familyWidgets::ask(outcome.question, [id, title, action, done] {
        // Handover and title changes are the same request with a different title. For an expel,
        // title is -1 and is not sent.
        if (action != familyView::Action::Expel)
            return familyMgr::requestChangeFamilyMemberTitle(
                [title, done](int result) {
                    if (result != 0) return;
                    smgr::OpenPopBar(familyView::titleDoneText(title));
                    done();
                },
                id, title);
        // The position is read before the manager drops the member.
        int at = familyMgr::GetMemberInfoById(id).second;
        familyMgr::requestKickOffFamilyMember(
            [at, done](int result) {
                if (result != 0) return;
                eventmgr::dispatchEvent(g_Event_KickOff_Family_Member, 0, at);
                smgr::OpenPopBar("踢出成功");
                done();
            },
            id);
    });
}
