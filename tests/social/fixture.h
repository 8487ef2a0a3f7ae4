// Fixture of the social managers' tests: a scene standing, the fake transport, and the road of one
// request: send what is queued, answer the request last sent, let its reply be handled.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/mgr/eventManager.h"
#include "scenes/fixture.h"

class SocialTest : public SceneTest {
protected:
    static void pump() {
        for (int i = 0; i < 10; ++i) eventmgr::update(0);
    }
    // The body of the request last sent; null when nothing was.
    nlohmann::json lastBody() {
        pump();
        if (net.sent.empty()) return nullptr;
        return nlohmann::json::parse(net.sent.back().body, nullptr, false);
    }
    std::string lastCode() {
        pump();
        return net.sent.empty() ? "" : net.sent.back().url.substr(net.sent.back().url.size() - 6);
    }
    void answerText(const std::string& text) {
        pump();
        ASSERT_FALSE(net.sent.empty()) << "no request was sent";
        net.reply(net.sent.size() - 1, text);
        pump();
    }
    void answer(const nlohmann::json& reply) { answerText(reply.dump()); }
    static nlohmann::json ok(nlohmann::json fields = nlohmann::json::object()) {
        fields["result"] = 0;
        return fields;
    }
    static nlohmann::json okData(const nlohmann::json& data) { return {{"result", 0}, {"data", data}}; }
};
