// Server clock, strength resume and push poll: a table of elapsed seconds and replies against the
// requests that go out.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

class ServerClock : public NetLoginTest {
protected:
    static constexpr double T = 1.7e9;
    // Advances the clock by dt, hands the queued requests over and answers every poll at once;
    // a strength resume is left unanswered. The codes sent.
    std::vector<std::string> tick(double dt) {
        size_t before = net.sent.size();
        netmgr::update(float(dt));
        for (int i = 0; i < 4; ++i) {
            eventmgr::update(0);
            if (net.sent.size() > before && net.sent.back().url.ends_with("250001") && net.flag)
                answer(R"({"result":0,"data_list":[]})");
        }
        std::vector<std::string> codes;
        for (size_t i = before; i < net.sent.size(); ++i)
            codes.push_back(net.sent[i].url.substr(net.sent[i].url.size() - 6));
        return codes;
    }
    void answerResume(const std::string& reply) {
        for (size_t i = net.sent.size(); i-- > 0;)
            if (net.sent[i].url.ends_with("130008")) return net.reply(i, reply);
        FAIL() << "no strength resume sent";
    }
    static std::string resumeReply(double time, double sysTime, int energy) {
        return nlohmann::json{{"result", 0}, {"data", {{"time", time}, {"sys_time", sysTime}, {"energy", energy}}}}
            .dump();
    }
};

using Codes = std::vector<std::string>;

TEST_F(ServerClock, TimerSequence) {
    EXPECT_EQ(tick(500), Codes{}) << "the clock stands at 0";
    EXPECT_EQ(netmgr::getSystemTime(), 0);
    // The top bar's resume starts the clock: server time T, last step T - 100.
    ASSERT_TRUE(netmgr::processResumeStrengthData(resumeReply(T - 100, T, 50)));
    EXPECT_EQ(player::getStrength(), 50);

    const struct {
        double dt;
        Codes sent;
        const char* why;
    } steps[] = {
        {0.5, {"250001"}, "the first poll goes out on the first tick"},
        {29.5, {}, "30 s have not passed since that poll"},
        {0.5, {"250001"}, "30 s since the last poll"},
        {170.5, {"130008"}, "T + 201: 301 s after the last step; the resume, and no poll with it"},
        {40, {}, "no poll while the resume is outstanding"},
    };
    for (const auto& s : steps) EXPECT_EQ(tick(s.dt), s.sent) << s.why;
    EXPECT_TRUE(netmgr::isResumeOutstanding());

    // The reply puts the clock back to the server's (T + 150) with a step time 650 s behind it: the
    // next resume still waits a full period from the firing at T + 201.
    answerResume(resumeReply(T - 500, T + 150, 51));
    EXPECT_FALSE(netmgr::isResumeOutstanding());
    EXPECT_EQ(netmgr::getSystemTime(), T + 150);
    EXPECT_EQ(netmgr::getLastResumeTime(), T + 201);
    EXPECT_EQ(player::getStrength(), 51);
    EXPECT_EQ(tick(0.1), Codes{"250001"}) << "the poll follows the resume's reply";
    EXPECT_EQ(tick(300), Codes{"250001"}) << "T + 450.1: a poll, the resume is not due";
    EXPECT_EQ(tick(52), Codes{"130008"}) << "T + 502.1: the period has passed";
    answerResume(R"({"result":0})");

    // Fast polling: once a second for 10 polls, then every 30 s; setting 1 again restarts the count.
    netmgr::setPushTime(1);
    int fast = 0;
    for (int i = 0; i < 12; ++i) fast += int(tick(1).size());
    EXPECT_EQ(fast, 10);
    netmgr::setPushTime(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tick(1), Codes{"250001"});
    netmgr::setPushTime(1);
    fast = 0;
    for (int i = 0; i < 12; ++i) fast += int(tick(1).size());
    EXPECT_EQ(fast, 10);
    EXPECT_EQ(netmgr::getSystemRefreshTime(), 5);
}

TEST_F(ServerClock, AFailedResumeChangesNothingButClearsTheFlag) {
    ASSERT_TRUE(netmgr::processResumeStrengthData(resumeReply(T - 400, T, 50)));
    EXPECT_EQ(tick(0.5), (Codes{"130008"}));
    answerResume(R"({"result":102})");
    EXPECT_FALSE(netmgr::isResumeOutstanding());
    EXPECT_NEAR(netmgr::getSystemTime(), T + 0.5, 1e-6);
    EXPECT_EQ(tick(0.5), Codes{"250001"});
    EXPECT_EQ(tick(300), Codes{"250001"}) << "the resume fires again only 301 s of clock after it last fired";
    EXPECT_EQ(tick(1), Codes{"130008"});
    // The account switch stops the clock and forgets the outstanding resume, whose reply it drops.
    EXPECT_TRUE(netmgr::isResumeOutstanding());
    netmgr::setSystemTime(0);
    EXPECT_FALSE(netmgr::isResumeOutstanding());
    EXPECT_EQ(tick(1000), Codes{});
}

}  // namespace
