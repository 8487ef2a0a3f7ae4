// The leaderboard and chat screens over loopback HTTP against the stand-in with two characters: the
// boards list both where the stand-in ranks them, with the viewer's own place above, and a world line
// typed by one into the chat's field is in the other's chat once it opens.
#include <gtest/gtest.h>

#include <set>

#include "support/ClientE2E.h"

#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/rankTypes.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/rankManager.h"
#include "game/ui/Chat/ChatUI.h"
#include "game/ui/Rank/RankLayer.h"

namespace {

class RankChatScreens : public ClientE2E {
protected:
    std::shared_ptr<rankLayer> rank() const {
        return std::dynamic_pointer_cast<rankLayer>(smgr::getUILayerByLayerId(g_common_ui_rank));
    }
    std::shared_ptr<chatLayer> chat() const {
        return std::dynamic_pointer_cast<chatLayer>(smgr::getUILayerByLayerId(g_common_ui_chat));
    }
    std::string text(const host::ui::WidgetPtr& root, int tag) const {
        return h.textOf(host::ui::seekWidgetByTag(root, tag).get());
    }
    // The screens are reached here without the tutorial's road: its step and overlay go.
    static void freeOfTutorial() {
        guideMgr::setCurGuideId(0);
        smgr::removeLayerByTag(g_common_ui_guide);
    }
    bool settled() const { return rank() && !rank()->menu().busy() && !smgr::checkLayerExist(g_common_waiting); }
    // The board drawn: every row in the stand-in's order, its name on screen; and my own place.
    void expectBoth(int subType, std::int64_t me, std::int64_t other) {
        auto r = rank();
        ASSERT_TRUE(r);
        ASSERT_EQ(r->rowCount(), rankmgr::getRankCountBySubType(subType));
        std::set<std::int64_t> ids;
        int myPlace = 0;
        for (int p = 1; p <= r->rowCount(); ++p) {
            const RankRowRecord* row = rankmgr::getRankInfoByIndex(subType, p);
            ASSERT_TRUE(row);
            EXPECT_EQ(text(r->row(p), rankLayer::kRowNameTag), row->strCName) << p;
            ids.insert(row->nCId);
            if (row->nCId == me) myPlace = p;
        }
        EXPECT_TRUE(ids.count(me) && ids.count(other)) << "both characters are on the board";
        auto mine = host::ui::seekWidgetByTag(r.get(), rankLayer::kMineTag);
        ASSERT_TRUE(mine && mine->isVisible());
        EXPECT_EQ(text(mine, rankLayer::kMineRankTag), "我的排名:" + std::to_string(myPlace));
    }
};

TEST_F(RankChatScreens, TwoCharactersSeeEachOtherOnTheBoardsAndAWorldLineReachesTheOther) {
    switchTo("rankchat1", true);
    std::int64_t first = std::stoll(character);
    switchTo("rankchat2", true);
    std::int64_t second = std::stoll(character);

    // The second looks at the boards.
    freeOfTutorial();
    smgr::openScreen(g_common_ui_rank);
    ASSERT_TRUE(runUntil([&] { return settled(); }));
    expectBoth(g_Rank_FightValue, second, first);
    ASSERT_TRUE(h.tap(rank()->categoryButton(3)));
    ASSERT_TRUE(runUntil([&] { return settled() && rank()->menu().subType() == g_Rank_DungeonStar; }));
    expectBoth(g_Rank_DungeonStar, second, first);
    std::string firstName;
    for (int p = 1; p <= rank()->rowCount(); ++p)
        if (rankmgr::getRankInfoByIndex(g_Rank_DungeonStar, p)->nCId == first)
            firstName = rankmgr::getRankInfoByIndex(g_Rank_DungeonStar, p)->strCName;
    ASSERT_FALSE(firstName.empty());
    smgr::closeAllUILayer();

    // The first types a world line into the chat's field and sends it.
    switchTo("rankchat1", false);
    freeOfTutorial();
    smgr::openScreen(g_common_ui_chat);
    ASSERT_TRUE(runUntil([&] { return chat() && !smgr::checkLayerExist(g_common_waiting); }));
    ASSERT_TRUE(chat()->input());
    chat()->input()->setString("今晚八点一起打副本");
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(chat().get(), chatLayer::kSendTag)));
    ASSERT_TRUE(runUntil([&] { return chat()->input()->getString().empty(); })) << "the server took the line";
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(chat().get(), chatLayer::kCloseTag)));

    // The second opens the chat and reads it at the bottom of the world channel.
    switchTo("rankchat2", false);
    freeOfTutorial();
    smgr::openScreen(g_common_ui_chat);
    ASSERT_TRUE(runUntil([&] { return chat() && !chat()->lines(g_ChatType_World).empty(); }));
    const auto& lines = chat()->lines(g_ChatType_World);
    EXPECT_EQ(text(lines.back(), chatLayer::kMessageTag), "今晚八点一起打副本");
    EXPECT_EQ(text(lines.back(), chatLayer::kNameTag), firstName);
    EXPECT_TRUE(chat()->lines(g_ChatType_Famliy).empty());
}

}  // namespace
