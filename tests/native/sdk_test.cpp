// The channel SDK manager: absent on the desktop build, scripted by a test double for the other builds.
#include <gtest/gtest.h>

#include "native/CAppSdkManager.h"

namespace {

// Drives the singleton CAppSdkManager through a scripted SdkTestDouble. The double holds the codes
// to answer with and records what the manager passes on. A login or payment only starts the work;
// its code reaches the handler at the next pump(), so each test pumps before it looks at results.
class SdkTest : public ::testing::Test {
protected:
    // The manager outlives the test, so the double is taken out again or the next test would start
    // with it.
    void TearDown() override { sdk().useTestDouble(nullptr); }
    static CAppSdkManager& sdk() { return CAppSdkManager::getInstance(); }
};

TEST_F(SdkTest, AbsentSdkKeepsPartnerOneAndEmptyTexts) {
    // Absence comes in two forms, no double at all and a double marked as not present, and both
    // must behave alike.
    for (const auto& absent : {std::shared_ptr<SdkTestDouble>(), std::make_shared<SdkTestDouble>()}) {
        if (absent) {
            absent->present = false;
            // Values that would show if the absent SDK were asked: partner 77 instead of 1, and a
            // login answer instead of silence.
            absent->partnerId = 77;
            absent->loginCodes = {0};
        }
        sdk().useTestDouble(absent);
        EXPECT_FALSE(sdk().isSdkPresent());
        EXPECT_EQ(sdk().getPartnerID(), 1);
        EXPECT_EQ(sdk().getSdkExtraInfo(), "");
        EXPECT_EQ(sdk().getSdkUserID(), "");
        int calls = 0;
        sdk().RegisterThirdPartyLogin([&](int) { ++calls; });
        sdk().doSdkLogin(1);
        sdk().doSdkPay("o|1|2|6|60|name");
        sdk().pump();
        EXPECT_EQ(calls, 0);
        if (absent) {
            EXPECT_TRUE(absent->loginCalls.empty());
            EXPECT_TRUE(absent->payments.empty());
        }
    }
}

TEST_F(SdkTest, ScriptedLoginIsDeliveredByThePumpToTheLastHandler) {
    auto d = std::make_shared<SdkTestDouble>();
    d->partnerId = 1002;
    // Codes are used up in order: the first login gets 3, the second 0, and the third finds none
    // left.
    d->loginCodes = {3, 0};
    d->userId = "sdk-user";
    d->session = "sdk-session";
    d->extraInfo = "ch|9";
    sdk().useTestDouble(d);
    EXPECT_TRUE(sdk().isSdkPresent());
    EXPECT_EQ(sdk().getPartnerID(), 1002);

    std::vector<std::pair<char, int>> got;
    sdk().RegisterThirdPartyLogin([&](int c) { got.push_back({'a', c}); });
    // Replaces the handler above, so no 'a' may turn up in the results.
    sdk().RegisterThirdPartyLogin([&](int c) { got.push_back({'b', c}); });
    sdk().doSdkLogin(1);
    EXPECT_TRUE(got.empty());  // not inside the call that started it
    sdk().pump();
    sdk().doSdkLogin(2);
    sdk().pump();
    sdk().doSdkLogin(1);  // nothing scripted: no answer
    sdk().pump();
    EXPECT_EQ(got, (std::vector<std::pair<char, int>>{{'b', 3}, {'b', 0}}));
    // The third login is recorded too, though it got no answer.
    EXPECT_EQ(d->loginCalls, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(sdk().getSdkUserID(), "sdk-user");
    EXPECT_EQ(sdk().getSdkSession(), "sdk-session");
    EXPECT_EQ(sdk().getSdkExtraInfo(), "ch|9");
}

TEST_F(SdkTest, ReportsAndPaymentsAreRecorded) {
    auto d = std::make_shared<SdkTestDouble>();
    d->appStoreCodes = {0, 5};
    sdk().useTestDouble(d);
    sdk().setThirdPartyUID("extra");
    sdk().doEnterGame("3|Server 3|77|hero|12");
    sdk().doPlayerLevelUp(13);
    // The app-store road: the payment starts first, the purchase handler is registered after it.
    std::vector<int> purchases;
    // The code for this payment has to wait for the pump, as no handler is registered yet.
    sdk().doSdkPay("order1|101");
    sdk().RegisterAppStorePurchase([&](int c) { purchases.push_back(c); });
    EXPECT_TRUE(purchases.empty());  // not inside the calls
    sdk().pump();
    EXPECT_EQ(purchases, std::vector<int>{0});
    sdk().doSdkPay("order2|102");
    sdk().pump();
    sdk().doSdkPay("order3|3|101|6|60|name");  // nothing scripted: no answer
    sdk().pump();
    sdk().doSdkLogout();
    EXPECT_EQ(d->thirdPartyUids, std::vector<std::string>{"extra"});
    EXPECT_EQ(d->enterGameReports, std::vector<std::string>{"3|Server 3|77|hero|12"});
    EXPECT_EQ(d->levelUps, std::vector<int>{13});
    EXPECT_EQ(d->payments, (std::vector<std::string>{"order1|101", "order2|102", "order3|3|101|6|60|name"}));
    EXPECT_EQ(purchases, (std::vector<int>{0, 5}));
    EXPECT_EQ(d->logouts, 1);
}

}  // namespace
