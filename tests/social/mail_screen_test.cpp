// The mail box and the mail reader over the mail manager: rows by status in the manager's order, the
// date in the device's time zone, the list's height, a mail read and its new place with the mail dot,
// a mail without attachments, a claim accepted or refused, and the list fetched only when not loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/mailManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Mail/MailBoxLayer.h"
#include "game/ui/Mail/MailLayer.h"
#include "game/ui/Mail/MailView.h"
#include "game/ui/kit/FitLabel.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "social/fixture.h"

namespace {

using nlohmann::json;

// The process's time zone for one test, put back after.
class TimeZone {
public:
    // getenv returns a pointer into the environment that the following setenv may overwrite or
    // free, so the old value is copied into a string first. The third argument 1 makes setenv
    // replace a TZ that is already set.
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // The C library caches the zone rules, and tzset makes it read the new TZ before dates are
        // converted.
        tzset();
    }
    // An unset TZ and an empty one are different settings, so a variable that was absent before is
    // removed again rather than set to an empty string. The closing tzset applies the restored
    // value to the tests that follow.
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at construction, which is what sends the destructor to unsetenv.
    std::optional<std::string> old_;
};

class MailScreen : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Mail and bag state lives in the managers, not in the fixture, so both are reset before
        // the test runs. The empty item list then gives the claim tests a loaded bag to put their
        // items into.
        mailMgr::reload();
        bagMgr::reload();
        bagMgr::processBagInfo(R"({"result":0,"item_list":[]})");
        // Keeps the last dot state sent for the mail entry and ignores notifications for other
        // entries. A missing second argument is stored as -1, so it cannot pass for on (1) or off
        // (0).
        eventmgr::registerEvent(g_Event_MainMenu_Notify, this, [this](const EventArgs& a) {
            if (eventArg<int>(a, 0) == g_EMAIL_TAG) mailDot = eventArg<int>(a, 1, -1);
        });
    }
    // Mails 1 to 3 unread (1 and 3 with attachments), 4 and 5 read.
    std::shared_ptr<mailBoxLayer> openBox() {
        // Opening the box must itself send the list request. The check on 180002 therefore makes
        // this helper fail when the list still counts as loaded, which the failed-list test relies
        // on.
        smgr::openScreen(g_common_ui_mailBox);
        EXPECT_EQ(lastCode(), "180002");
        // A row holds id, status (1 unread, 2 read), time, attachment flag and title. The statuses
        // are interleaved on purpose: ids 1, 3, 5 are unread and 2, 4 are read, so the box shows
        // ids 1, 3, 5, 2, 4. A position is thus not an id: row 2 is mail 3 and row 3 is mail 5.
        answer(ok({{"data_list",
                    {{1, 1, 1'700'000'000, 1, "一"},
                     {2, 2, 1'700'000'000, 0, "四"},
                     {3, 1, 1'700'000'000, 0, "二"},
                     {4, 2, 1'700'000'000, 0, "五"},
                     {5, 1, 1'700'000'000, 1, "三"}}}}));
        return layer<mailBoxLayer>(g_common_ui_mailBox);
    }
    // The reader's one button, which must carry that tag.
    bool tapReader(int tag) {
        // Returns false when no reader is open or it shows no button. A wrong tag is reported but
        // the button is tapped all the same, so the caller's next checks show what it did.
        auto reader = layer<mailLayer>(g_common_ui_mail);
        if (!reader || !reader->button()) return false;
        EXPECT_EQ(reader->button()->getTag(), tag);
        return h.tap(reader->button());
    }
    // Positions count from 1 in display order, and the result is null when no row stands there.
    static host::ui::WidgetPtr row(mailBoxLayer& box, int i) {
        return host::ui::seekWidgetByTag(&box, mailBoxLayer::kRowBase + i);
    }
    // Joins the titles from top to bottom and skips positions without a row. A gap in the middle
    // would therefore not show in the string; a test that cares must check the row itself.
    static std::string titles(mailBoxLayer& box) {
        std::string out;
        for (int i = 1; i <= 5; ++i)
            if (auto r = row(box, i)) out += kit::labelString(*host::ui::seekWidgetByTag(r, mailBoxLayer::kTitleTag));
        return out;
    }
    // Casting a null row gives null, so a missing row and one that is not an image both yield an
    // empty name.
    static std::string background(const host::ui::WidgetPtr& r) {
        auto v = std::dynamic_pointer_cast<host::ui::ImageView>(r);
        return v ? v->getTextureFile() : "";
    }
    // Checks that the tap asked for this very mail before answering it. In the text \"||\"
    // separates paragraphs, so the four bars in a row enclose an empty second paragraph.
    void readReply(std::int64_t id, json attachments = json::array()) {
        EXPECT_EQ(lastCode(), "180003");
        EXPECT_EQ(lastBody().value("mail_id", 0), id);
        answer(ok({{"data_list", {id, "第一段||||第三段", 100, "t", attachments}}}));
    }
    // Stays empty until a notification arrives, so comparing it with 0 or 1 also proves that one
    // was sent.
    std::optional<int> mailDot;
};

TEST_F(MailScreen, DatesAreTheDevicesLocalMonthAndDay) {
    // The first two cases share one instant and differ in zone alone, so a date computed in UTC
    // would fail in Shanghai. The third is noon UTC on the last day of 2026 and covers a two-digit
    // month and day.
    struct Case {
        const char* tz;
        std::int64_t time;
        const char* text;
    };
    // 2027-03-06 20:00 UTC is the 7th of March in Shanghai and still the 6th in New York.
    const Case cases[] = {{"Asia/Shanghai", 1'804'363'200, "3月7日"},
                          {"America/New_York", 1'804'363'200, "3月6日"},
                          {"UTC", 1'798'718'400, "12月31日"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        // Lives for one pass of the loop, so the former zone is back before the next case sets its
        // own.
        TimeZone zone(c.tz);
        EXPECT_EQ(mailView::dateText(c.time), c.text);
    }
}

TEST_F(MailScreen, TheBoxListsUnreadFirstWithTheirLookAndBouncesOnlyWhenTooLong) {
    auto box = openBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(titles(*box), "一二三四五");
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(row(*box, i));
        EXPECT_EQ(background(row(*box, i)), i <= 3 ? "ui_yxbt_dt01.png" : "ui_yxbt_dt02.png");
    }
    // The inner height is the larger of the view and the rows. Four rows give 540, or 135 a row;
    // three would need 405, which is less than 460, so the view's height is kept and bouncing
    // stays off.
    EXPECT_EQ(mailView::inner(3, 460).height, 460);
    EXPECT_FALSE(mailView::inner(3, 460).bounces);
    EXPECT_EQ(mailView::inner(4, 460).height, 540);
    EXPECT_TRUE(mailView::inner(4, 460).bounces);
    auto list = host::ui::seekWidgetByTag<host::ui::ScrollView>(box.get(), mailBoxLayer::kListTag);
    EXPECT_TRUE(list->isBounceEnabled()) << "five rows are taller than the view";

    // Loaded: the next opening fetches nothing.
    smgr::closeAllUILayer();
    // Emptying the record first means that the blank code below proves the second opening sent no
    // request.
    net.sent.clear();
    smgr::openScreen(g_common_ui_mailBox);
    EXPECT_EQ(lastCode(), "");
    EXPECT_EQ(titles(*layer<mailBoxLayer>(g_common_ui_mailBox)), "一二三四五");
}

TEST_F(MailScreen, AMailReadTakesItsPlaceAmongTheReadAndTheDotFollowsTheUnread) {
    auto box = openBox();
    ASSERT_TRUE(h.tap(row(*box, 2)));  // "二", unread, no attachments
    auto reader = layer<mailLayer>(g_common_ui_mail);
    ASSERT_TRUE(reader);
    readReply(3);
    EXPECT_FALSE(host::ui::seekWidgetByTag(reader.get(), mailLayer::kAttachTag)->isVisible());
    auto text = host::ui::seekWidgetByTag<host::ui::ScrollView>(reader.get(), mailLayer::kTextTag);
    EXPECT_EQ(text->getChildrenCount(), 3u) << "three paragraphs, the empty one a blank line";
    // The only button closes the reader and claims nothing.
    net.sent.clear();
    ASSERT_TRUE(tapReader(mailLayer::kCloseTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_mail));
    EXPECT_EQ(lastCode(), "");
    // Mail 3 leaves the unread group 一二三 and goes in front of 四五, so the row just tapped moves
    // from position 2 to position 3.
    EXPECT_EQ(titles(*box), "一三二四五") << "read, it heads the read mails";
    EXPECT_EQ(background(row(*box, 3)), "ui_yxbt_dt02.png");
    // Mails 1 and 5 are still unread, so the dot stays on.
    EXPECT_EQ(mailDot, 1);

    // The two left: "一" (mail 1) heads the box, then "三" (mail 5) does.
    for (std::int64_t id : {1, 5}) {
        ASSERT_TRUE(h.tap(row(*box, 1)));
        // Both mails carry the attachment flag, yet the dot goes off without a claim: reading
        // alone decides it.
        readReply(id);
        smgr::removeLayerByTag(g_common_ui_mail);
    }
    EXPECT_FALSE(mailMgr::getHasUnReadMail());
    EXPECT_EQ(mailDot, 0) << "the last unread mail read turns the dot off";
}

TEST_F(MailScreen, AClaimShowsItsToastClosesTheReaderAndTakesTheMailOut) {
    auto box = openBox();
    ASSERT_TRUE(h.tap(row(*box, 1)));
    // Three attachments arrive: money, an item known to the tables, and an id that is not.
    readReply(1, {{g_Virtual_Item_Money, 30}, {1001, 2}, {999999, 1}});
    auto reader = layer<mailLayer>(g_common_ui_mail);
    auto panel = host::ui::seekWidgetByTag(reader.get(), mailLayer::kAttachTag);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getChildrenCount(), 2u) << "an item without a table row gets no tile";

    // Refused: the reader stays with its attachments, the mail in the box.
    ASSERT_TRUE(tapReader(mailLayer::kClaimTag));
    EXPECT_EQ(lastCode(), "180004");
    answer(json{{"result", 5}});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_mail));
    EXPECT_EQ(mailMgr::getMailCount(), 5);

    // The same button must work a second time, so a refusal may not leave it disabled or the
    // reader waiting.
    ASSERT_TRUE(tapReader(mailLayer::kClaimTag));
    answer(okData({{"money_list", {{g_Virtual_Item_Money, 30}}}, {"item_list", {{1, 1001, 2}}}}));
    EXPECT_TRUE(toastShows(mailView::kClaimedToast));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_mail));
    EXPECT_EQ(titles(*box), "二三四五");
    // If the claimed row were removed without moving the others up, titles() would still read 二三四五
    // from positions 2 to 5. The missing fifth row proves that the list was renumbered from 1.
    EXPECT_FALSE(row(*box, 5));
}

TEST_F(MailScreen, AMailClaimedElsewhereLeavesTheBoxWithTheReader) {
    auto box = openBox();
    ASSERT_TRUE(h.tap(row(*box, 3)));  // "三", unread, with attachments
    readReply(5, {{1001, 1}});
    ASSERT_TRUE(tapReader(mailLayer::kClaimTag));
    // Result 304 means the mail was already claimed. Unlike the refusal with result 5, it closes
    // the reader and removes the mail, and the player sees the error's own text.
    answer(json{{"result", 304}});
    EXPECT_TRUE(toastShows(smgr::errorText(304)));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_mail));
    EXPECT_EQ(titles(*box), "一二四五");
}

TEST_F(MailScreen, AFailedListOrReadLeavesTheBoxAndTheMailAsTheyWere) {
    smgr::openScreen(g_common_ui_mailBox);
    // A refused list draws no rows and must not mark the list as loaded, or openBox() below would
    // find no new request.
    answer(json{{"result", 5}});
    auto box = layer<mailBoxLayer>(g_common_ui_mailBox);
    EXPECT_FALSE(row(*box, 1));
    smgr::closeAllUILayer();
    box = openBox();
    ASSERT_TRUE(box) << "the next opening asks again";
    ASSERT_TRUE(h.tap(row(*box, 1)));
    answer(json{{"result", 5}});
    smgr::removeLayerByTag(g_common_ui_mail);
    EXPECT_EQ(titles(*box), "一二三四五");
    // The refused read must leave the stored status alone too, since the titles would not show a
    // wrong status until the rows were next sorted.
    EXPECT_EQ(mailMgr::getMailDataByIndex(1)->status, g_Mail_Unread);
}

}  // namespace
