// familyManageLayer: family management (layer 1062), for the officers. Four tabs: the members (a tap
// opens the officer view of the member pop-up), the applicants (asked once per opening; agree or
// refuse), the notice, and the emblem and the name (500 diamonds). The screen checks no privilege:
// the server refuses what the title does not allow. Rows keep the id of their member or applicant,
// so a row removed above never makes a tap act on someone else.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/mgr/familyManager.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/ui/TextField.h"

class familyManageLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Family/FamilyManageUI.ExportJson";
    static constexpr int kFirstPanel = 1, kMembersTab = 10, kApplicantsTab = 11, kNoticeTab = 12, kEmblemTab = 13,
                         kFirstCaption = 20, kMemberCount = 40, kMemberList = 41, kApplicantCount = 50,
                         kApplicantList = 51, kNoticeHolder = 60, kNoticeCover = 61, kSaveNotice = 62,
                         kEmblemHolder = 70, kChangeEmblem = 71, kRename = 72, kPriceHolder = 73, kNameHolder = 74;
    // Row templates and their parts.
    static constexpr int kMemberTemplate = 80, kRowName = 81, kRowContribute = 82, kRowHead = 83, kRowOnline = 84,
                         kApplicantTemplate = 85, kAgree = 88, kRefuse = 89, kNoticeInput = 600, kNameInput = 740,
                         kPriceLabel = 730;
    static constexpr float kRowPitch = 112, kRowMargin = 15;

    familyManageLayer();
    void onEnter() override;
    void onExit() override;

    int selectedTab() const { return tab_; }
    bool askedApplicants() const { return askedApplicants_; }
    bool membersChanged() const { return changed_; }
    void selectTab(int tag);
    void openMember(std::int64_t characterId);
    void decide(std::int64_t characterId, bool agree);
    void saveNotice();
    void rename();
    const std::vector<host::ui::WidgetPtr>& memberRows() const { return members_; }
    const std::vector<host::ui::WidgetPtr>& applicantRows() const { return applicants_; }

protected:
    void onWidgetTouch(host::ui::Widget* sender, host::ui::TouchEventType type) override;

private:
    host::ui::WidgetPtr memberRow(const FamilyMemberRecord& m);
    void drawMemberCount();
    void drawApplicants();
    void drawApplicantCount();
    void drawDot();
    // Drops the rows whose member or applicant the manager no longer has, then tags and places the rest.
    void settleMembers();
    void settleApplicants();

    int tab_ = kMembersTab;
    bool askedApplicants_ = false;
    bool changed_ = false;
    std::vector<host::ui::WidgetPtr> members_, applicants_;
    std::vector<std::int64_t> memberIds_, applicantIds_;
    std::shared_ptr<host::ui::TextField> notice_, name_;
};
