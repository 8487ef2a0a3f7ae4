// The battle's check of the presentation rows when the tables are read.
#include <gtest/gtest.h>

#include "data/tableFixture.h"
#include "game/data/DBModules.h"
#include "game/fight/fightTables.h"

namespace {

class OwnSideRows : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        release();
    }
    void TearDown() override {
        release();
        TableFixture::TearDown();
    }
    static void release() {
        DB_skill::release();
        DB_skillShowEffect::module().release();
        DB_attackShowEffect::module().release();
    }
};

// Range 6 aims at the weakest fighter of the attacker's own side: a heal. Such a row that deals
// damage, or lands an ordinary blow, is a data error reported when the tables are read; heals and
// other ranges are not.
TEST_F(OwnSideRows, DamageAimedAtTheOwnSideIsReportedAtLoad) {
    writeShipped(
        "DB_skill",
        R"({"keys": ["id", "name", "type", "range", "buff", "percent_par", "grow_par", "damage_init", "sub_percent"],
      "rows": [[7001, "a", 1, 1, 0, 100, 0, 0, "100"],
               [7002, "b", 3, 1, 0, 0, 0, 0, "100"],
               [7003, "c", 1, 1, 0, 0, 0, 500, "100"],
               [7006, "d", 1, 1, 0, 0, 40, 0, "100"],
               [7007, "e", 3, 1, 0, 0, 0, 0, "100"],
               [7008, "f", 3, 1, 0, 0, 0, 0, "100"]]})");
    // 7007 heals with an ordinary blow on a later beat; 7008 heals with the heal's blow and has a beat
    // that lands nothing.
    writeShipped("DB_skillShowEffect", R"({"skillShowEffect": [
      {"skillId": "7001", "attackRange": 6}, {"skillId": "7002", "attackRange": 6},
      {"skillId": "7003", "attackRange": 1}, {"skillId": "7006", "attackRange": 6},
      {"skillId": "7007", "attackRange": 6, "effectList": [
         {"isAttack": true, "endAction": "Event_Cure"}, {"isAttack": true, "endAction": "Event_BeHitOn"}]},
      {"skillId": "7008", "attackRange": 6, "effectList": [
         {"isAttack": true, "endAction": "Event_Cure"}, {"isAttack": false, "endAction": "Event_Attack"}]}]})");
    writeShipped("DB_attackShowEffect", R"({"attackShowEffect": [
      {"attackId": "7004", "attackRange": 6}, {"attackId": "7005", "attackRange": 1}]})");
    release();  // the tables are read again at the next battle
    logLines_.clear();
    fightTables::refresh();
    auto reported = [this](const std::string& what, const std::string& id) {
        for (auto& l : logLines_)
            if (l.find("battle data error") != std::string::npos && l.find(what) != std::string::npos &&
                l.find(id) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(reported("skill", "7001"));
    EXPECT_TRUE(reported("skill", "7006"));
    EXPECT_TRUE(reported("plain attack", "7004"));
    EXPECT_TRUE(reported("ordinary blow", "7007"));
    for (const char* id : {"7002", "7003", "7005", "7008"}) EXPECT_FALSE(logged(id)) << id;

    // Once per read of the tables, not at every battle.
    logLines_.clear();
    fightTables::refresh();
    EXPECT_TRUE(logLines_.empty());
}

}  // namespace
