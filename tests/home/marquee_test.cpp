// The marquee: the schedule reply, its limits, the once-a-second due rule and the strip.
#include "game/ui/PopEffect/ScrollText.h"
#include "home/fixture.h"
#include "host/ui/Text.h"

namespace {

using nlohmann::json;

// Drives the marquee through mainLayerMgr: a test feeds in a reply, lets seconds pass and looks at
// the strip, the status and the list of showings.
class Marquee : public HomeTest {
protected:
    static std::string schedule(const json& rows) { return json{{"result", 0}, {"data_list", rows}}.dump(); }
    // Null when no strip is on screen, which the tests use as the sign that it has left or never
    // came.
    std::shared_ptr<scrollTextLayer> strip() const {
        return std::dynamic_pointer_cast<scrollTextLayer>(smgr::getUILayerByLayerId(g_common_ui_scrollText));
    }
    // One second of frames, then the manager's once-a-second step.
    void second() {
        step(60);
        mainLayerMgr::update(1);
    }
};

// A row is start, repeats, interval and text. [1000,3,60,"a"] becomes showings at 1000, 1060 and
// 1120, and digits in strings count as numbers, so the last row gives 9 and 39. Zero repeats, a
// start that is no number, a negative interval or a missing text give nothing and leave the other
// rows alone.
TEST_F(Marquee, RowsExpandIntoShowingsWithinTheirLimits) {
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(
        schedule(json::parse(R"([[1000,3,60,"a"],[5,0,10,"none"],["x",1,1,"bad"],[7,1,-5,"negative"],[8,1,1],
                                  ["9","2","30","text"]])"))));
    EXPECT_EQ(mainLayerMgr::getScrollTextList(),
              (std::vector<MarqueeShowing>{{1000, "a"}, {1060, "a"}, {1120, "a"}, {9, "text"}, {39, "text"}}));

    // The repeat limit keeps a single row from filling the list with a billion entries.
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(schedule(json::parse(R"([[0,1000000000,1,"flood"]])"))));
    EXPECT_EQ(mainLayerMgr::getScrollTextList().size(), std::size_t(g_Marquee_Max_Repeats));
    // Twenty rows of 100 repeats ask for 2000 showings, so here the limit on the whole list cuts
    // in.
    json many = json::array();
    for (int i = 0; i < 20; ++i) many.push_back(json::array({i, 100, 1, "x"}));
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(schedule(many)));
    EXPECT_EQ(mainLayerMgr::getScrollTextList().size(), g_Marquee_Max_Showings);

    EXPECT_FALSE(mainLayerMgr::processScrollTextInfo(R"({"result":102})"));
    EXPECT_EQ(mainLayerMgr::getScrollTextList().size(), g_Marquee_Max_Showings) << "a failed reply keeps the schedule";
}

// Colour numbers and texts alternate around the separator: 2 is cyan, 1 white and 3 magenta. A
// text without a separator is one white segment, an unknown colour such as 9 falls back to white,
// and a closing colour with no text after it adds no segment.
TEST_F(Marquee, TextsCutIntoColouredSegments) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, host::Color3B>> segments;
    };
    const host::Color3B white{255, 255, 255}, cyan{83, 253, 255}, magenta{252, 0, 255};
    for (const Case& c :
         {Case{"2∮第一段∮1∮second", {{"第一段", cyan}, {"second", white}}}, Case{"全服公告", {{"全服公告", white}}},
          Case{"3∮seg∮2", {{"seg", magenta}}}, Case{"9∮odd colour", {{"odd colour", white}}}}) {
        SCOPED_TRACE(c.text);
        auto segments = mainLayerMgr::parseMarqueeText(c.text);
        ASSERT_EQ(segments.size(), c.segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(segments[i].text, c.segments[i].first);
            EXPECT_EQ(segments[i].color, c.segments[i].second);
        }
    }
}

// Three showings are scheduled, at now - 5, now - 4 and now. The clock stands still between the
// setSystemTime calls, so frames move the strip but do not make the third one due.
TEST_F(Marquee, DueShowingsPlayOneAtATimeAndTheStripLeavesWhenNothingIsDue) {
    double now = 1'800'000'000;
    netmgr::setSystemTime(now);
    std::vector<std::string> played;
    eventmgr::registerEvent(g_Event_ScrollText_doScroll, &played,
                            [&](const EventArgs& a) { played.push_back(eventArg<std::string>(a, 0)); });
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(
        schedule(json::array({json::array({now, 1, 0, "at the clock"}), json::array({now - 5, 2, 1, "2∮ab∮1∮cd"})}))));
    second();
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"2∮ab∮1∮cd"})) << "a showing at the clock itself is not due yet";
    // False means that a text is scrolling; the status turns true again once the strip is idle.
    EXPECT_FALSE(mainLayerMgr::getScrollTextStatus());
    auto label = [&](int i) {
        return std::dynamic_pointer_cast<host::ui::Text>(
            strip()->container()->getChildByTag(scrollTextLayer::kFirstSegmentTag + i));
    };
    ASSERT_TRUE(label(0) && label(1));
    EXPECT_EQ(label(0)->getString(), "ab");
    EXPECT_EQ(label(0)->getColor(), (host::Color3B{83, 253, 255}));
    EXPECT_EQ(label(1)->getColor(), (host::Color3B{255, 255, 255}));
    // Segments are laid edge to edge, the second starting where the first one's width ends.
    EXPECT_FLOAT_EQ(label(1)->getPositionX(), label(0)->getPositionX() + label(0)->getContentSize().width);

    // The second showing is due too but waits until the first has scrolled through.
    int seconds = int(strip()->travel() / scrollTextLayer::kSpeed);
    for (int i = 0; i < seconds - 1; ++i) second();
    EXPECT_EQ(played.size(), 1u);
    second();
    second();
    EXPECT_EQ(played.size(), 2u);
    for (int i = 0; i < seconds + 2; ++i) second();
    EXPECT_EQ(played.size(), 2u);
    // One second past its start the last showing becomes due.
    netmgr::setSystemTime(now + 1);
    second();
    EXPECT_EQ(played.back(), "at the clock");
    for (int i = 0; i < seconds + 2; ++i) second();
    EXPECT_EQ(strip(), nullptr) << "played out with nothing due, the strip leaves";
    EXPECT_TRUE(mainLayerMgr::getScrollTextStatus());
}

// The old rows were long overdue but had not been played, so they would appear at once if the new
// reply were added to the list instead of replacing it.
TEST_F(Marquee, ANewScheduleDropsWhatHadNotPlayedAndTheStripNeverShowsForShowingsNotDue) {
    double now = 1'800'000'000;
    netmgr::setSystemTime(now);
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(schedule(json::parse(R"([[1,3,1,"old"]])"))));
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(schedule(json::array({json::array({now + 3600, 1, 0, "new"})}))));
    EXPECT_EQ(mainLayerMgr::getScrollTextList(), (std::vector<MarqueeShowing>{{now + 3600, "new"}}));
    second();
    second();
    EXPECT_EQ(strip(), nullptr);
    netmgr::setSystemTime(0);
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(schedule(json::parse(R"([[1,1,1,"any"]])"))));
    second();
    EXPECT_EQ(strip(), nullptr) << "nothing plays before the server clock is known";
}

TEST_F(Marquee, AStripLeavingWhileItScrollsSetsTheManagerIdle) {
    netmgr::setSystemTime(1'800'000'000);
    ASSERT_TRUE(mainLayerMgr::processScrollTextInfo(schedule(json::parse(R"([[1,1,1,"line"]])"))));
    second();
    ASSERT_NE(strip(), nullptr);
    EXPECT_FALSE(mainLayerMgr::getScrollTextStatus());
    // Taken away in the middle of a text, the strip must still hand the status back, or the
    // manager would go on counting it as busy.
    smgr::removeLayerByTag(g_common_ui_scrollText);
    EXPECT_TRUE(mainLayerMgr::getScrollTextStatus());
}

}  // namespace
