// Fixture of the network-and-login tests: the screen fixture with fixed service addresses, a fixed wall
// clock and a game server selected.
#pragma once

#include <string>

#include "game/common/cookie.h"
#include "game/common/replyDecoder.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/netManager.h"
#include "host/Clock.h"
#include "scenes/fixture.h"

class NetLoginTest : public SceneTest {
protected:
    static constexpr std::int64_t kNow = 1700000000;
    void SetUp() override {
        SceneTest::SetUp();
        conf.address = "http://acc.test/";
        conf.updateAddress = "http://ops.test/";
        conf.partnerId = 1;
        conf.gameId = 1;
        host::clock::setWallSource([] { return kNow; });
    }
    void TearDown() override {
        host::clock::setWallSource({});
        SceneTest::TearDown();
    }
    const FakeNet::Sent& lastSent() const { return net.sent.back(); }
    // Answers the newest request.
    void answer(const std::string& text) { net.reply(net.sent.size() - 1, text); }
    bool spinnerUp() const { return smgr::checkLayerExist(g_common_waiting); }
};
