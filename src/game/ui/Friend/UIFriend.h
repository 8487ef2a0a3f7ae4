// friendLayer: the friends screen (layer 1005). Three panels behind three tabs: the friends with the
// stamina gift of each and collect-all, the friend requests with agree and refuse, and the players to
// add (recommended or found by a name search). A friend row opens the friend's detail pop-up, whose
// delete comes back here as g_Event_Firend_Delete. The lists and counts belong to friendMgr; what the
// screen decides lives in FriendView. Rows carry the tags the tutorial and the layout use (450, 550,
// 650, 750 + position), but each row's buttons act on the record of the id the row was drawn for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/ui/Friend/FriendView.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TextField.h"
#include "host/ui/Widget.h"

class friendLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Friend/HaoyouUI.ExportJson";
    static constexpr const char* kSheet = "Image/Game/Friend/OutputHaoyouUI.plist";
    enum Panel { Friends = 0, Requests = 1, Add = 2 };
    static constexpr int kPanelBase = 50, kCollectedTag = 100, kCountTag = 101, kTabBase = 200, kTabFaceTag = 250,
                         kTabDotTag = 251, kTabSelectedTag = 252, kListBase = 300, kTemplateTag = 400,
                         kHeadFrameTag = 401, kNameHolderTag = 402, kVipPlateTag = 403, kStatusImageTag = 404,
                         kLevelTag = 407, kGiftTag = 406, kAgreeTag = 408, kRefuseTag = 409, kSearchTag = 410,
                         kSearchHolderTag = 411, kCollectAllTag = 412, kHeadTag = 413, kNameTag = 414, kVipTag = 415,
                         kAddTag = 416, kAddImageTag = 417, kSearchBoxTag = 418;
    static constexpr int kFriendRowBase = 450, kRequestRowBase = 550, kRecommendRowBase = 650, kFoundRowBase = 750;
    static constexpr float kRowGap = 10;

    friendLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "friendLayer"; }
    void guideCallback();

    // The screen's algorithms, public for the tutorial, the tests and the benchmark.
    void showPanel(Panel p);
    Panel panel() const { return panel_; }
    void drawFriends();
    void drawRequests();
    void drawCandidates();
    void refreshCounts();
    void giveOrCollect(std::int64_t friendId);
    void collectAll();
    void agree(std::int64_t playerId);
    void refuse(std::int64_t playerId);
    void invite(std::int64_t playerId);
    void search();
    void deleteFriend(std::int64_t friendId);
    void openDetail(std::int64_t friendId);
    // The row drawn for that friend (or request, or candidate) id in a panel; null when none.
    host::ui::WidgetPtr rowOf(Panel p, std::int64_t id) const;
    std::shared_ptr<host::ui::TextField> searchBox() const { return searchBox_; }

private:
    struct List {
        std::shared_ptr<host::ui::ScrollView> view;
        host::ui::WidgetPtr rowTemplate;
        std::map<std::int64_t, host::ui::WidgetPtr> rows;  // by record id
    };
    template <class Record>
    host::ui::WidgetPtr addPerson(List& list, int tag, const Record& r);
    void finish(List& list, std::vector<host::ui::WidgetPtr>& order);
    void drawGift(const host::ui::WidgetPtr& row, const FriendRecord& f);
    void drawAdd(const host::ui::WidgetPtr& row, const FriendCandidateRecord& c);
    void clear(List& list);

    Panel panel_ = Friends;
    List lists_[3];
    std::shared_ptr<host::ui::TextField> searchBox_;
    bool friendsLoaded_ = false, recommendLoaded_ = false;
};
