// Fixture of the hero and item model tests: the screen-layer fixture with a fresh player model and
// bag, a session record, and helpers that build heroes and fill the bag.
#pragma once

#include <nlohmann/json.hpp>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netManager.h"
#include "scenes/fixture.h"

class HeroTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        player::release();
        bagMgr::reload();
        auto& user = netmgr::getCurUserInfo();
        user.game_session = "sess";
        user.character_ID = 10001;
        user.gameUserID = 77;
        netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
        netmgr::getSelectServerInfo().select_ServerPort = "9";
    }
    // An owned-style hero of the career, star and level given (not registered).
    static FellowPtr hero(std::int64_t careerId, int star = 1, int level = 1, int evo = 0) {
        auto h = fellow::make(careerId);
        h->setStarLevel(star);
        h->setLevel(level);
        h->setEvoLevel(evo, false);
        return h;
    }
    // Registers the hero and places it in the normal battle list.
    static FellowPtr own(const FellowPtr& h, bool inBattle = false) {
        player::addFellow(h->fellowId, h);
        if (inBattle) {
            player::removeFellowIdFromRestFellowIdList(h->fellowId);
            player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(h->fellowId);
        }
        return h;
    }
    // The bag from [pos, id, count] rows.
    static void bagOf(const nlohmann::json& rows) { bagMgr::createNewBag(serverRows::itemRows(rows, "test")); }
    // Sends what the queue holds and returns the body of the last request sent to that code.
    nlohmann::json lastBody(const std::string& code) {
        pumpAll();
        for (auto it = net.sent.rbegin(); it != net.sent.rend(); ++it)
            if (it->url.size() >= 6 && it->url.compare(it->url.size() - 6, 6, code) == 0)
                return nlohmann::json::parse(it->body);
        return nullptr;
    }
    // Hands out every queued request (each answered request lets the next go).
    void pumpAll() {
        for (int i = 0; i < 50; ++i) eventmgr::update(0);
    }
    // Answers the oldest request of that code not yet answered.
    bool answer(const std::string& code, const nlohmann::json& reply) { return answerText(code, reply.dump()); }
    // Requests go one at a time: the one out is the oldest not yet answered. Requests of other codes
    // ahead of it (guide records and the like) are answered with success.
    bool answerText(const std::string& code, const std::string& text) {
        pumpAll();
        for (int skip = 0; skip < 20 && answered < net.sent.size() && !endsWith(net.sent[answered].url, code); ++skip) {
            net.reply(answered++, R"({"result":0})");
            pumpAll();
        }
        if (answered >= net.sent.size() || !endsWith(net.sent[answered].url, code)) return false;
        net.reply(answered++, text);
        pumpAll();
        return true;
    }
    static bool endsWith(const std::string& url, const std::string& code) {
        return url.size() >= code.size() && url.compare(url.size() - code.size(), code.size(), code) == 0;
    }
    int sentCount(const std::string& code) {
        pumpAll();
        int n = 0;
        for (auto& s : net.sent)
            if (s.url.size() >= 6 && s.url.compare(s.url.size() - 6, 6, code) == 0) ++n;
        return n;
    }
    std::size_t answered = 0;
};
