// The mail manager: the box's order (unread first, then read), reading and collecting, and replies
// that are refused or malformed.
#include <gtest/gtest.h>

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/game.h"
#include "game/mgr/mailManager.h"
#include "social/fixture.h"

namespace {

using nlohmann::json;

// The helpers are public because the case tables call them through a MailManager reference from
// lambdas inside derived test classes, where protected members of the base could not be reached
// that way.
class MailManager : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        mailMgr::reload();
        bagMgr::reload();
        bagMgr::processBagInfo(R"({"result":0,"item_list":[]})");
        // A fatal failure in SetUp skips the test body, so no claim is tried without a loaded bag.
        ASSERT_TRUE(bagMgr::hasBag());
    }

public:
    // Mails 1 (a, read), 2 (b, unread), 3 (c, read), 4 (d, unread); b and c carry attachments.
    void loadBox() {
        // A row is id, status, time, attachment flag, title. The new list replaces the old one, so
        // calling this again undoes earlier moves. Sorted, unread b and d come before read a and
        // c, each group in the server's order: \"bdac\".
        mailMgr::requestGetMailList();
        answer(
            ok({{"data_list", {{1, 2, 100, 0, "a"}, {2, 1, 101, 1, "b"}, {3, 2, 102, 1, "c"}, {4, 1, 103, 0, "d"}}}}));
    }
    // Spells the box as one letter per mail, walking the manager's positions, which start at 1 and
    // end at the count.
    static std::string box() {
        std::string out;
        for (int p = 1; p <= mailMgr::getMailCount(); ++p) out += mailMgr::getMailDataByIndex(p)->title;
        return out;
    }
    // A request goes out even for a mail that is already read or not in the box, since the id is
    // checked before the reply is given.
    void read(std::int64_t id, json attachments = json::array()) {
        mailMgr::requestReadMail(id);
        EXPECT_EQ(lastBody().value("mail_id", 0), id);
        answer(ok({{"data_list", {id, "第一段||第二段", 100, "t", attachments}}}));
    }
    // The reply grants the same 100 money and two of item 1001 whichever mail is named; the id
    // matters just for which mail leaves the box.
    void collect(std::int64_t id) {
        mailMgr::requestGetMailAttach(id);
        answer(okData({{"money_list", {{g_Virtual_Item_Money, 100}}}, {"item_list", {{1, 1001, 2}}}}));
    }
};

TEST_F(MailManager, TheBoxShowsUnreadThenReadAndReadingOrCollectingMovesMails) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the fixture as an
        // argument.
        void (*act)(MailManager&);
        const char* box;
        bool unread;
    };
    // Reading b takes it out of \"bd\" and puts it before \"ac\", giving \"dbac\". Reading d
    // afterwards puts d before \"bac\", which spells the same string, so there the unread flag is
    // what tells the two cases apart.
    const Case cases[] = {
        {"as listed", [](MailManager&) {}, "bdac", true},
        {"b read heads the read mails", [](MailManager& t) { t.read(2); }, "dbac", true},
        {"a read again moves nothing", [](MailManager& t) { t.read(1); }, "bdac", true},
        {"b read, then collected", [](MailManager& t) { t.read(2), t.collect(2); }, "dac", true},
        {"c collected", [](MailManager& t) { t.collect(3); }, "bda", true},
        {"b collected before it was read", [](MailManager& t) { t.collect(2); }, "dac", true},
        {"every unread one read", [](MailManager& t) { t.read(2), t.read(4); }, "dbac", false},
        {"an unknown mail read", [](MailManager& t) { t.read(99); }, "bdac", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadBox();
        c.act(*this);
        EXPECT_EQ(box(), c.box);
        EXPECT_EQ(mailMgr::getHasUnReadMail(), c.unread);
        // Positions are valid from 1 to the count; one step outside at either end gives null.
        EXPECT_EQ(mailMgr::getMailDataByIndex(0), nullptr);
        EXPECT_EQ(mailMgr::getMailDataByIndex(mailMgr::getMailCount() + 1), nullptr);
    }
}

TEST_F(MailManager, ReadingKeepsTheTextAndTheAttachmentsOfAMailThatHasThem) {
    loadBox();
    EXPECT_TRUE(mailMgr::getHasSendMailRequest());
    // The middle entry lacks the shape of an id and count pair. It is dropped on its own and the
    // two good pairs around it are kept.
    read(2, {{1001, 2}, {"x"}, {3, 50}});
    // Reading moved b from position 1 to 2, behind d, so it is looked up after the read.
    const MailRecord* b = mailMgr::getMailDataByIndex(2);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->bReq);
    EXPECT_EQ(b->content.value_or(""), "第一段||第二段");
    EXPECT_EQ(b->attachList, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1001, 2}, {3, 50}}));
    // d goes to the head of the read mails, which is position 1 now that no unread mail is left.
    read(4, {{1001, 2}});
    EXPECT_TRUE(mailMgr::getMailDataByIndex(1)->attachList.empty()) << "d's flag says it has no attachments";

    // The balance is read before the claim and compared as a difference, so the test does not
    // depend on what the player starts with.
    std::int64_t coin = player::getVirtualItemCount(g_Virtual_Item_Money);
    collect(2);
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_Money), coin + 100);
    EXPECT_NE(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001), nullptr);
}

TEST_F(MailManager, RefusedAndMalformedRepliesChangeNothingButAClaimAlreadyMadeLeavesTheBox) {
    loadBox();
    std::int64_t coin = player::getVirtualItemCount(g_Virtual_Item_Money);
    struct Case {
        const char* name;
        std::string code;
        // Kept as text rather than JSON because the transport failure is an empty reply, which no
        // JSON value could express.
        std::string reply;
        const char* box;
    };
    // The cases share one loaded box and run in order without reloading. The claim answered with
    // 304 must stay last, because it removes b, the mail that the read and claim cases name.
    const Case cases[] = {
        {"a list that is not one", "180002", json{{"result", 0}, {"data_list", "x"}}.dump(), "bdac"},
        {"a refused list", "180002", json{{"result", 102}}.dump(), "bdac"},
        {"a read without text", "180003", json{{"result", 0}, {"data_list", {2, {1}, 0, "t", {}}}}.dump(), "bdac"},
        {"a refused read", "180003", json{{"result", 102}}.dump(), "bdac"},
        {"a claim with a bad item list", "180004", json{{"result", 0}, {"data", {{"item_list", 5}}}}.dump(), "bdac"},
        {"a transport failure (the queue sends it again)", "180004", "", "bdac"},
        {"already claimed elsewhere", "180004", json{{"result", 304}}.dump(), "dac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.code == "180002") mailMgr::requestGetMailList();
        if (c.code == "180003") mailMgr::requestReadMail(2);
        if (c.code == "180004") mailMgr::requestGetMailAttach(2);
        answerText(c.reply);
        EXPECT_EQ(box(), c.box);
    }
    // This covers the 304 case as well: the mail leaves the box, but its goods are not paid out
    // here.
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_Money), coin) << "nothing was credited";
}

TEST_F(MailManager, TheAccountSwitchForgetsTheBox) {
    loadBox();
    gmgr::restartAccountManagers();
    EXPECT_EQ(mailMgr::getMailCount(), 0);
    // With the flag cleared, the next account's box is fetched instead of being taken as loaded.
    EXPECT_FALSE(mailMgr::getHasSendMailRequest());
}

}  // namespace
