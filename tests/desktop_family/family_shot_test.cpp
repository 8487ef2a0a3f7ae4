// The family screens in the desktop window, with a family name and a notice as long as they may be
// typed and member names past the plates' width: each screen's texts are drawn whole inside their
// plates, the lists' rows are drawn, and nothing lies under the top bar. SDL_TEST_SHOTS=DIR keeps the
// pictures.
#ifdef CLIENT_HAVE_SDL
#include <nlohmann/json.hpp>

#include "desktop_sdl/game_screen_fixture.h"
#include "game/base/player.h"
#include "game/define/familyDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Family/FamilyContributeLayer.h"
#include "game/ui/Family/FamilyListLayer.h"
#include "game/ui/Family/FamilyManageLayer.h"
#include "game/ui/Family/FamilyMemberInfoLayer.h"
#include "game/ui/Family/FamilyRewardLayer.h"
#include "game/ui/Family/MyFamilyLayer.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

using nlohmann::json;

// The tests run the family screens against a fake network: requests pile up in the net, answerAll
// replies to them by request code, and the pictures taken afterwards are checked for drawn pixels,
// for texts kept inside their boxes and for rectangles that must not meet. Screens of a joined
// family need haveFamily first, because it loads the family and its member list into the shared
// family manager. The list and founding test skips it and feeds its own rows. The clock and the
// player's id are fixed so that the data does not vary between runs.
constexpr double kNow = 1'800'000'000;
// This is also the id of the first row of members(), which makes the player a member holding
// whatever title haveFamily writes there.
constexpr std::int64_t kMe = 10001;
// Twenty characters of name and the thirty-two a notice may hold.
const std::string kLongName = "夜幕下的守望者与迷雾中的旧日调查员同盟会";
const std::string kLongNotice = "每晚八点准时集合讨伐副本，周末组织战全员到齐，缺席三次者请假";

class FamilyShot : public GameScreenShot {
protected:
    void beforeEntering() override {
        eventmgr::reload();
        familyMgr::init();
        // The member rows count their last time back from this moment, so the spans to show stay
        // constant: row 1 lies 5400 seconds back, an hour and a half, and row 7 ten and a half
        // hours.
        netmgr::setSystemTime(kNow);
        netmgr::getCurUserInfo().character_ID = kMe;
        loadMainSceneSheets();  // the top bar's frames
    }
    // Answers every request out with its code's reply (success for the rest).
    void answerAll(const std::map<std::string, json>& replies) {
        // Several rounds are run because handling a reply may send a further request; each round
        // also gives the event manager one tick.
        for (int round = 0; round < 8; ++round) {
            eventmgr::update(0.016f);
            // The size is read again on each pass, so a request sent while replying is answered in
            // the same round. The counter lives in the fixture and moves along with the index,
            // which keeps a request from being answered twice across calls.
            for (std::size_t i = answered; i < net.sent.size(); ++i, ++answered) {
                // The request code is taken as the last six characters of the URL, so a URL has to
                // be at least that long.
                std::string code = net.sent[i].url.substr(net.sent[i].url.size() - 6);
                auto it = replies.find(code);
                net.reply(i, (it == replies.end() ? json{{"result", 0}} : it->second).dump());
            }
        }
    }
    // A row is a positional array, so the order of its values matters: slot 5 is the title, which
    // haveFamily overwrites for the player. The first row has the nine-digit contribution
    // 987654321 to press on the column's width. Titles come out as 50 for rows 0, 2 and 3, 60 for
    // row 1 and 0 from row 4 on.
    static json members() {
        json rows = json::array();
        const char* names[] = {"我",     "黑夜里的提灯人",  "阿卡姆疗养院的常客",
                               "守夜人", "雾都侦探社社长",  "米斯卡托尼克大学图书馆员",
                               "深潜者", "旧日支配者的低语"};
        for (int i = 0; i < 8; ++i)
            rows.push_back({kMe + i, names[i], 20 + 7 * i, 101 + i % 5, i == 0 ? 987654321 : 1500 * i,
                            i == 1  ? 60
                            : i < 4 ? 50
                                    : 0,
                            i % 2, std::int64_t(kNow) - 5400 * i});
        return rows;
    }
    // Loads the player's family as a real exchange would: the request goes out first, since
    // answerAll can only reply to what has been sent. The title parameter decides the player's
    // rank in the member list; the management and pop-up tests pass 60 instead of the default. A
    // failed assertion in here ends this helper, not the test that called it.
    void haveFamily(int myTitle = 50) {
        json rows = members();
        rows[0][5] = myTitle;
        familyMgr::requestGetFamilyInfo({});
        // The family id is the largest signed 32-bit number, ten digits long, so the id's text is
        // tried at full width along with the long name and notice.
        answerAll({{g_C2G_REQ_GET_FAMILY_INFO,
                    {{"result", 0},
                     {"data",
                      {{"family_id", 2147483647},
                       {"family_level", 9},
                       {"family_exp", 3212999},
                       {"family_name", kLongName},
                       {"icon_id", 104},
                       {"broadcast", kLongNotice},
                       {"devote_times", 0},
                       {"reward_times", 0},
                       {"member_list", rows}}}}}});
        ASSERT_TRUE(familyMgr::GetMyFamilyInfo());
    }
    // The label stands whole inside the widget around it (its plate, holder or panel).
    static void expectInside(const host::Node& label, const host::Node& box, const std::string& what) {
        // The label is inside exactly when its intersection with the box is the label itself. A
        // label spanning 10 to 110 in a box spanning 0 to 90 leaves an intersection 80 wide
        // instead of 100, and the check fails.
        SDL_Rect l = windowRect(label), b = windowRect(box), both{};
        SDL_IntersectRect(&l, &b, &both);
        EXPECT_TRUE(SDL_RectEquals(&both, &l)) << what << " runs out of its box";
    }
    template <class T>
    std::shared_ptr<T> screen(int id) {
        // The result is null both when the layer is not open and when it is of another type, so
        // callers assert on it before use.
        return std::dynamic_pointer_cast<T>(smgr::getUILayerByLayerId(id));
    }
    static host::ui::WidgetPtr at(const host::NodePtr& root, int tag) { return host::ui::seekWidgetByTag(root, tag); }
    // Index of the first request in net.sent that has not been answered yet.
    std::size_t answered = 0;
};

TEST_F(FamilyShot, MyFamilyShowsTheLongNameAndNoticeWholeAndEveryMemberRow) {
    haveFamily();
    smgr::openScreen(g_common_ui_myFamily);
    auto my = screen<myFamilyLayer>(g_common_ui_myFamily);
    ASSERT_TRUE(my);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    keep("my_family");
    auto name = at(my, myFamilyLayer::kName);
    ASSERT_TRUE(name);
    EXPECT_GT(standsOut(shot, *name), 100);
    SDL_Rect n = windowRect(*name), emblem = windowRect(*at(my, myFamilyLayer::kIconHolder));
    EXPECT_FALSE(SDL_HasIntersection(&n, &emblem)) << "the name runs over the emblem";
    // The right edge of the name may touch the left edge of the member list but not pass it.
    EXPECT_LE(n.x + n.w, windowRect(*at(my, myFamilyLayer::kMemberList)).x) << "the name runs into the members";
    auto notice = at(my, myFamilyLayer::kNotice);
    EXPECT_GT(standsOut(shot, *notice), 200);
    // A notice this long on a single line would be wider than its plate; staying under 440 window
    // pixels shows that it was broken into lines.
    EXPECT_LT(windowRect(*notice).w, 440) << "the notice wraps inside its plate";
    // All eight rows must have been built, but only the first five are looked for in the picture.
    ASSERT_EQ(my->rows().size(), 8u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& row = my->rows()[i];
        expectDrawn(shot, row, "row");
        for (int tag : {myFamilyLayer::kRowName, myFamilyLayer::kRowContribute}) {
            auto label = at(row, tag);
            ASSERT_TRUE(label);
            expectInside(*label, *row, "a row's text");
        }
        // The four texts are taken in their order along the row, name, level, contribution, title,
        // and each is compared with its neighbour. Row 0 is the hard case, with its nine-digit
        // contribution between level and title.
        SDL_Rect a = windowRect(*at(row, myFamilyLayer::kRowName)), b = windowRect(*at(row, myFamilyLayer::kRowLevel)),
                 c = windowRect(*at(row, myFamilyLayer::kRowContribute)),
                 d = windowRect(*at(row, myFamilyLayer::kRowTitle));
        EXPECT_FALSE(SDL_HasIntersection(&a, &b) || SDL_HasIntersection(&b, &c) || SDL_HasIntersection(&c, &d))
            << "texts of a row overlap";
    }
    expectClearOfTopBar(*my);
    expectNothingMissing();
}

TEST_F(FamilyShot, ManagementShowsItsFourTabsWithTheLongNoticeInItsBox) {
    // The player gets title 60 here, not the default 50, before the management screen is opened.
    haveFamily(60);
    smgr::openScreen(g_common_ui_family_manage);
    auto manage = screen<familyManageLayer>(g_common_ui_family_manage);
    ASSERT_TRUE(manage);
    Shot members = shoot(3);
    ASSERT_TRUE(members.ok());
    keep("family_manage_members");
    ASSERT_EQ(manage->memberRows().size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        expectDrawn(members, manage->memberRows()[i], "member row");
        expectInside(*at(manage->memberRows()[i], familyManageLayer::kRowName), *manage->memberRows()[i], "name");
        expectInside(*at(manage->memberRows()[i], familyManageLayer::kRowOnline), *manage->memberRows()[i], "online");
    }
    expectClearOfTopBar(*manage);

    manage->selectTab(familyManageLayer::kApplicantsTab);
    json rows = json::array();
    for (int i = 0; i < 3; ++i)
        rows.push_back({20001 + i, "来自远方的第" + std::to_string(i + 1) + "位调查员", 30, 102});
    // The tab is chosen before the reply is given, because answerAll only serves requests that are
    // already out or go out while it runs.
    answerAll({{g_C2G_REQ_GET_FAMILY_APPLIER_LIST, {{"result", 0}, {"data", {{"member_list", rows}}}}}});
    Shot applicants = shoot(3);
    keep("family_manage_applicants");
    ASSERT_EQ(manage->applicantRows().size(), 3u);
    // Each row is searched as its own root, so the same two button names can occur in all of them.
    for (const auto& row : manage->applicantRows()) {
        for (const char* button : {"Apply_Confirm", "Apply_Refuse"}) {
            auto b = host::ui::seekWidgetByName(row, button);
            ASSERT_TRUE(b);
            EXPECT_GT(standsOut(applicants, *b), 200) << button;
        }
    }

    manage->selectTab(familyManageLayer::kNoticeTab);
    Shot notice = shoot(3);
    keep("family_manage_notice");
    auto field = std::dynamic_pointer_cast<host::ui::TextField>(at(manage, familyManageLayer::kNoticeInput));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->getString(), kLongNotice);
    // The renderer is measured rather than the field, because it is the drawn text that has to fit
    // the holder; the field's own rectangle would say nothing about text running over.
    expectInside(*field->getRenderer(), *at(manage, familyManageLayer::kNoticeHolder), "the notice");
    EXPECT_GT(standsOut(notice, *field->getRenderer()), 300);

    manage->selectTab(familyManageLayer::kEmblemTab);
    Shot emblem = shoot(3);
    keep("family_manage_emblem");
    expectDrawn(emblem, at(manage, familyManageLayer::kEmblemHolder), "emblem");
    expectDrawn(emblem, at(manage, familyManageLayer::kPriceHolder), "price");
    expectNothingMissing();
}

TEST_F(FamilyShot, TheFamilyListShowsItsRowsAndTheFoundingTab) {
    smgr::openScreen(g_common_ui_familyList);
    json rows = json::array();
    // The first row carries the longest name and the third differs from the others in its last
    // value, so the three rows examined below cover both.
    for (int i = 0; i < 6; ++i)
        rows.push_back({100 + i, 1 + i, i == 0 ? kLongName : "守夜人" + std::to_string(i), 101 + i % 4, 5 * i + 1,
                        i == 2 ? 1 : 0});
    // The rows sit in data_list beside the result here, not inside a data object as in the other
    // replies.
    answerAll({{g_C2G_REQ_GET_FAMILY_LIST, {{"result", 0}, {"exit_time", 0}, {"data_list", rows}}}});
    auto list = screen<familyListLayer>(g_common_ui_familyList);
    ASSERT_TRUE(list);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    keep("family_list");
    for (std::int64_t id : {100, 101, 102}) {
        auto buttons = list->buttonsOf(id);
        ASSERT_EQ(buttons.size(), 1u);
        // getParent gives a plain pointer while expectDrawn takes a shared one, so ownership is
        // recovered through shared_from_this. The static cast relies on the button's parent being
        // the row widget.
        auto row = std::static_pointer_cast<host::ui::Widget>(buttons[0]->getParent()->shared_from_this());
        expectDrawn(shot, row, "family row");
        expectInside(*at(row, familyListLayer::kRowName), *row, "family name");
        EXPECT_GT(standsOut(shot, *at(row, familyListLayer::kRowName)), 60);
        EXPECT_GT(standsOut(shot, *buttons[0]), 200);
    }
    expectClearOfTopBar(*list);
    list->selectTab(familyListLayer::kCreateTab);
    // An emblem is picked before the picture so that the frame has a chosen icon to show.
    list->chooseIcon(103);
    Shot create = shoot(3);
    keep("family_list_create");
    expectDrawn(create, at(list, familyListLayer::kIconFrame), "emblem");
    expectDrawn(create, at(list, familyListLayer::kCostHolder), "cost");
    expectDrawn(create, at(list, familyListLayer::kNameHolder), "name box");
    expectNothingMissing();
}

TEST_F(FamilyShot, TheDonationWelfareAndMemberPopUpsShowTheirFigures) {
    haveFamily(60);
    smgr::openScreen(g_common_ui_family_contribute);
    auto donate = screen<familyContributeLayer>(g_common_ui_family_contribute);
    ASSERT_TRUE(donate);
    Shot d = shoot(3);
    keep("family_donation");
    // Two tiers with three parts each make six widgets; tagOf turns the pair into the tag to look
    // up, and part 2 is not examined.
    for (int tier : {1, 2})
        for (int part : {0, 1, 3}) {
            auto w = at(donate, familyContributeLayer::tagOf(tier, part));
            ASSERT_TRUE(w) << tier << part;
            EXPECT_GT(standsOut(d, *w), 20) << tier << " " << part;
        }
    // The screen is closed before the next one opens, so that nothing of it is left in the next
    // picture.
    smgr::closeAllUILayer();

    smgr::openScreen(g_common_ui_family_reward);
    auto welfare = screen<familyRewardLayer>(g_common_ui_family_reward);
    ASSERT_TRUE(welfare);
    Shot w = shoot(3);
    keep("family_welfare");
    for (int k : {1, 2}) {
        EXPECT_GT(standsOut(w, *at(welfare, familyRewardLayer::nameTag(k))), 40) << k;
        EXPECT_GT(standsOut(w, *at(welfare, familyRewardLayer::countTag(k))), 20) << k;
    }
    smgr::closeAllUILayer();

    for (int kind : {g_Family_MemberInfo_Type_Simple, g_Family_MemberInfo_Type_Detail}) {
        SCOPED_TRACE(kind);
        smgr::openScreen(g_common_ui_family_member, kind, 6);
        // The pop-up is looked up as a child of the current scene under its layer id, not through
        // getUILayerByLayerId as the full screens are.
        auto pop = std::dynamic_pointer_cast<familyMemberInfoLayer>(
            smgr::getCurScene()->getChildByTag(g_common_ui_family_member));
        ASSERT_TRUE(pop);
        Shot p = shoot(3);
        keep(kind == 1 ? "family_member_simple" : "family_member_officer");
        auto name = at(pop, familyMemberInfoLayer::kName);
        EXPECT_GT(standsOut(p, *name), 60);
        expectInside(*name, *at(pop, familyMemberInfoLayer::kPanel), "member name");
        // The two kinds differ in what they offer: the simple one is checked for the time last
        // online, the detailed one for the three buttons that act on the member.
        if (kind == g_Family_MemberInfo_Type_Simple)
            EXPECT_GT(standsOut(p, *at(pop, familyMemberInfoLayer::kLastOnline)), 60);
        else
            for (int tag :
                 {familyMemberInfoLayer::kHandover, familyMemberInfoLayer::kTitle, familyMemberInfoLayer::kExpel})
                EXPECT_GT(standsOut(p, *at(pop, tag)), 200) << tag;
        // The next kind opens under the same tag, so the first pop-up has to leave the scene or
        // the lookup by tag could return it again.
        pop->removeFromParent();
    }
    expectNothingMissing();
}

}  // namespace
}  // namespace sdltest
#endif
