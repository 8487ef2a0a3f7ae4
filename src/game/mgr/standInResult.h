// Stand-in of a game mode's battle-result request, until the mode's manager sends it: the request's
// fields are kept and it is answered at once with the stand-in reply ({"result":0} unless set).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/common/replyDecoder.h"
#include "game/mgr/sceneManager.h"

struct StandInResultRequest {
    nlohmann::json last;
    std::string reply = R"({"result":0})";

    void send(const std::function<void(const std::string&)>& callback, nlohmann::json body) {
        last = std::move(body);
        if (callback) callback(reply);
    }
    // The process step: accepted on result 0, otherwise the error is shown.
    static bool accepted(const std::string& text) {
        int code = decodeReply(text)["result"].get<int>();
        if (code == 0) return true;
        smgr::processErrorMsg(code);
        return false;
    }
};
