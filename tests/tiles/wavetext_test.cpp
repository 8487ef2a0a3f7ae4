// The floating texts: the queue's timing on the frame clock, the host's life, its limit, and a host
// whose screen has gone taking its queue with it; the fight-value panels.
#include <gtest/gtest.h>

#include "game/define/GlobalDefine.h"
#include "game/mgr/waveTextManager.h"
#include "host/Clock.h"
#include "host/LabelBMFont.h"
#include "tiles/fixture.h"

namespace {

class WaveText : public TileTest {
protected:
    void SetUp() override {
        TileTest::SetUp();
        waveTextMgr::release();
    }
    // The texts standing on the host (faded ones leave it).
    static int texts(const host::LayerPtr& host) { return host ? static_cast<int>(host->getChildrenCount()) : -1; }
    static AttrGainList gains(int n) {
        AttrGainList l;
        for (int i = 0; i < n; ++i) l.push_back({i % 7 + 1, 10 * (i + 1)});
        return l;
    }
    // Steps to the time (seconds since the first text), in sixtieths. Each hand-over from one text to
    // the next starts on the following frame, so the checks leave a few frames of slack.
    void stepTo(float seconds) {
        while (elapsed + 1e-4f < seconds) {
            step(1);
            elapsed += 1.0f / 60;
        }
    }
    float elapsed = 0;
};

TEST_F(WaveText, AttributeTextsSpellTheirLetterAndGain) {
    struct Case {
        int code, value;
        const char* text;
    };
    for (Case c : {Case{1, 0, "a+0"}, Case{2, 12, "b+12"}, Case{7, 5, "g+5"}, Case{9, 1, "?+1"}})
        EXPECT_EQ(waveTextMgr::attrText(c.code, c.value), c.text);
    EXPECT_EQ(waveTextMgr::fightValueText(35), "+35");
    EXPECT_EQ(waveTextMgr::fightValueText(-35), "-35");
    EXPECT_STRNE(waveTextMgr::fightValueFont(35), waveTextMgr::fightValueFont(-35));
}

TEST_F(WaveText, TextsStartEveryFourTenthsAndTheHostGoesAfterTheWindDown) {
    EXPECT_FALSE(waveTextMgr::setWaveText(AttrGainList{}, g_waveType_Attr)) << "nothing queued: no host";
    auto host = waveTextMgr::setWaveText(gains(3), g_waveType_Attr);
    ASSERT_TRUE(host);
    smgr::playWaveTxt(host);
    // Texts start at 0, 0.4 and 0.8 s (those not yet started wait); the host goes at 3 x 0.4 + 0.6 s.
    struct At {
        float t;
        std::size_t waiting;
    };
    EXPECT_EQ(texts(host), 1);
    for (At a : {At{0.35f, 2}, At{0.45f, 1}, At{0.75f, 1}, At{0.85f, 0}}) {
        stepTo(a.t);
        EXPECT_EQ(waveTextMgr::waitingTexts(), a.waiting) << a.t;
    }
    stepTo(1.75f);
    EXPECT_TRUE(host->getParent()) << "still winding down";
    stepTo(1.95f);
    EXPECT_FALSE(host->getParent());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_waveTxt));
}

// The first text of a process opens its font while it is drawn, which can hold that frame up for a
// quarter of a second: the next step carries at most a tenth of it, so the host still shows for
// about as many frames as it does without the stall, never 15 fewer.
TEST_F(WaveText, AStalledFrameCutsTheHostsShowByAtMostATenthOfASecond) {
    auto framesShown = [&](double stall) {
        waveTextMgr::release();
        auto host = waveTextMgr::setWaveText(gains(3), g_waveType_Attr);
        smgr::playWaveTxt(host);
        double now = 0, last = 0;
        int frames = 0;
        while (host->getParent() && frames < 1000) {
            now += 1.0 / 60 + (frames == 1 ? stall : 0);
            step(1, host::clock::frameStep(now, last));
            last = now;
            ++frames;
        }
        return frames;
    };
    struct Step {
        double now, last, expected;
    };
    for (Step c : {Step{1.0 / 60, 0, 1.0 / 60}, Step{5, 5.25, 0}, Step{0.25, 0, host::clock::kMaxFrameStep}})
        EXPECT_FLOAT_EQ(host::clock::frameStep(c.now, c.last), static_cast<float>(c.expected)) << c.now - c.last;
    int steady = framesShown(0), stalled = framesShown(0.25);
    EXPECT_GT(steady, 100);
    EXPECT_GE(stalled, steady - 7) << "the stall ate the wind-down";
}

TEST_F(WaveText, LaterListsJoinTheShowingHostAlsoDuringTheWindDown) {
    auto host = waveTextMgr::setWaveText(gains(2), g_waveType_Attr);
    ASSERT_TRUE(host);
    smgr::playWaveTxt(host);
    stepTo(0.2f);
    EXPECT_FALSE(waveTextMgr::setWaveText(gains(1), g_waveType_Attr)) << "joins the host showing";
    EXPECT_EQ(waveTextMgr::waitingTexts(), 2u);
    // Three texts started at 0, 0.4 and 0.8; the wind-down runs from 1.2 to 1.8. One more at 1.5:
    stepTo(1.5f);
    EXPECT_FALSE(waveTextMgr::setWaveText(gains(1), g_waveType_Attr));
    stepTo(1.95f);
    EXPECT_TRUE(host->getParent()) << "the host stays for the late text";
    EXPECT_EQ(waveTextMgr::waitingTexts(), 0u);
    stepTo(1.8f + 0.4f + 0.6f + 0.15f);
    EXPECT_FALSE(host->getParent());
}

TEST_F(WaveText, FateNamesFloatInTheirPanelEverySevenTenths) {
    auto host = waveTextMgr::setWaveText(std::vector<std::string>{"同生共死", "并肩作战"});
    ASSERT_TRUE(host);
    smgr::playWaveTxt(host);
    bool found = false;
    for (auto& panel : host->getChildren())
        for (auto& c : panel->getChildren())
            found = found || testsupport::Harness::textOf(c.get()) == "激活缘分：同生共死";
    EXPECT_TRUE(found);
    stepTo(0.65f);
    EXPECT_EQ(waveTextMgr::waitingTexts(), 1u);
    stepTo(0.75f);
    EXPECT_EQ(waveTextMgr::waitingTexts(), 0u);
    stepTo(1.4f + 0.6f + 0.15f);
    EXPECT_FALSE(host->getParent()) << "2 x 0.7 + 0.6 s";
}

TEST_F(WaveText, AHostWhoseScreenHasGoneTakesItsQueueWithIt) {
    auto screen = host::Layer::create();
    scene()->addChild(screen, 1052);
    auto host = waveTextMgr::setWaveText(gains(5), g_waveType_Attr);
    ASSERT_TRUE(host);
    screen->addChild(host);
    stepTo(0.1f);
    screen->removeFromParent();  // the screen closed without clearing
    EXPECT_EQ(waveTextMgr::waitingTexts(), 0u) << "nothing of it is left to show";
    int before = texts(host);
    stepTo(2.0f);
    EXPECT_EQ(texts(host), before) << "the gone host is not touched again";
    // The next texts get a host of their own.
    auto next = waveTextMgr::setWaveText(gains(1), g_waveType_Attr);
    ASSERT_TRUE(next);
    EXPECT_NE(next, host);

    // A host never placed and dropped by its caller does not hold texts back either.
    waveTextMgr::release();
    EXPECT_TRUE(waveTextMgr::setWaveText(gains(2), g_waveType_Attr));  // dropped at once
    auto placed = waveTextMgr::setWaveText(gains(1), g_waveType_Attr);
    ASSERT_TRUE(placed) << "the dropped host is gone: a new one";
    EXPECT_EQ(waveTextMgr::waitingTexts(), 0u) << "only the new text, and it shows at once";
}

TEST_F(WaveText, TheQueueHasALimitAndClearForgetsTheHost) {
    auto host = waveTextMgr::setWaveText(gains(int(waveTextMgr::kMaxWaiting) + 40), g_waveType_Attr);
    ASSERT_TRUE(host);
    EXPECT_LE(waveTextMgr::waitingTexts(), waveTextMgr::kMaxWaiting);
    smgr::playWaveTxt(host);
    waveTextMgr::clearWaveText();
    EXPECT_EQ(waveTextMgr::waitingTexts(), 0u);
    int standing = texts(host);
    stepTo(1.0f);
    EXPECT_LE(texts(host), standing) << "nothing new on the forgotten host";
    EXPECT_TRUE(waveTextMgr::setWaveText(gains(1), g_waveType_Attr)) << "a new host after the clear";
}

TEST_F(WaveText, FightValueChangesRiseAndTheHostWaitsForTheLastOne) {
    EXPECT_FALSE(waveTextMgr::setFightValue(0));
    auto host = waveTextMgr::setFightValue(-35);
    ASSERT_TRUE(host);
    scene()->addChild(host, g_common_ui_fvWaveTxt, g_common_ui_fvWaveTxt);
    ASSERT_EQ(host->getChildrenCount(), 1u);
    auto panel = host->getChildren().front();
    std::string shown;
    for (auto& c : panel->getChildren())
        if (auto n = std::dynamic_pointer_cast<host::LabelBMFont>(c)) shown = n->getString() + "@" + n->getFntFile();
    EXPECT_EQ(shown, std::string("-35@") + waveTextMgr::fightValueFont(-35));
    // A second change while the first rises runs beside it on the same host.
    stepTo(0.5f);
    EXPECT_FALSE(waveTextMgr::setFightValue(12));
    EXPECT_EQ(host->getChildrenCount(), 2u);
    // The first ends at 0.125 + 0.833 + 0.25 = 1.21 s: the second is still rising and stays.
    stepTo(1.3f);
    EXPECT_TRUE(host->getParent());
    EXPECT_EQ(host->getChildrenCount(), 1u);
    stepTo(1.8f);
    EXPECT_FALSE(host->getParent());
}

}  // namespace
