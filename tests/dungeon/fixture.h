// Fixture of the campaign manager tests: a scene for toasts and the spinner, the fake transport, and
// helpers to send a request and answer it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "scenes/fixture.h"

class DungeonTest : public SceneTest {
protected:
    // A completion callback for requests whose reply the test hands to the process function itself.
    static void ignore(const std::string&) {}
    // Pumps the queue so it hands the request over; the last request's body (plain JSON here).
    nlohmann::json lastBody() {
        eventmgr::update(0.016f);
        if (net.sent.empty()) {
            ADD_FAILURE() << "nothing was sent";
            return {};
        }
        return nlohmann::json::parse(net.sent.back().body, nullptr, false);
    }
    std::string lastCode() const {
        return net.sent.empty() ? "" : net.sent.back().url.substr(net.sent.back().url.size() - 6);
    }
    // Answers the last request with the reply.
    void answer(const std::string& reply) { net.reply(net.sent.size() - 1, reply); }

    // Campaign progress as a 130001 reply would give it.
    static void loadProgress(const nlohmann::json& dungeonList) {
        ASSERT_TRUE(
            dungeonMgr::processDungeonInfo(nlohmann::json{{"result", 0}, {"dungeon_list", dungeonList}}.dump()));
    }
    // The notification entries the tips reply makes, so the managers' dots have a count to set.
    static void seedTips(const nlohmann::json& rows) {
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(nlohmann::json{{"result", 0}, {"data_list", rows}}.dump()));
    }
    static nlohmann::json records(int difficulty) {
        const auto& r = dungeonMgr::getProgressRecord(difficulty);
        nlohmann::json sections = nlohmann::json::array(), boxes = nlohmann::json::array();
        for (const auto& s : r.sectionList)
            sections.push_back({s.SectionId, s.SectionStar, s.challenge_times, s.buy_times});
        for (const auto& b : r.rewardList) boxes.push_back({b.ChapterId, b.getRewardCount});
        return {r.maxSctionId, sections, boxes};
    }
    static void select(int difficulty, int chapter, int stage) {
        dungeonMgr::setCurChapterType(difficulty);
        dungeonMgr::setSelectedChapterIdx(chapter);
        dungeonMgr::setSectionId(stage);
    }
};
