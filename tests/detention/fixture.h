// Fixture of the detention house tests: the hero model fixture (scene, fake transport, session, player
// model) with the detention manager afresh and helpers that load its replies.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/common/cookie.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/mainLayerManager.h"
#include "heroes/fixture.h"

class DetentionTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        detentionHouseMgr::reload();
        detentionHouseMgr::init();
    }
    // The detention information as a 260001 reply gives it.
    static void info(const nlohmann::json& floors, int times = 0,
                     const nlohmann::json& dead = nlohmann::json::array()) {
        ASSERT_TRUE(detentionHouseMgr::processDetentionInfo(
            nlohmann::json{{"result", 0}, {"data", {{"times", times}, {"dead_list", dead}, {"floor_list", floors}}}}
                .dump()));
    }
    // A room's enemy as a 260002 reply gives it.
    static void enemy(const nlohmann::json& data) {
        ASSERT_TRUE(detentionHouseMgr::processDetentionEnemyInfo(nlohmann::json{{"result", 0}, {"data", data}}.dump()));
    }
    static std::string cookie(int floor) {
        return tool::readCookie(netmgr::getCurUserInfo().character_ID, "detentionBattleList" + std::to_string(floor))
            .value_or("<none>");
    }
    static void setCookie(int floor, const std::string& value) {
        ASSERT_TRUE(tool::writeCookie(netmgr::getCurUserInfo().character_ID,
                                      "detentionBattleList" + std::to_string(floor), value));
    }
    // The notification entries the tips reply makes, so the manager's dot has a count to set.
    static void seedTips(const nlohmann::json& rows) {
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(nlohmann::json{{"result", 0}, {"data_list", rows}}.dump()));
    }
};
